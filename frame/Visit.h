#ifndef ZENT_FRAME_VISIT_H
#define ZENT_FRAME_VISIT_H

#include "VornModel/Model.h"

namespace Zent {

// The path a reader or writer gets: a null one reads and writes as the empty path, which
// fails to open with the usual message.
inline const char* orEmpty(const char* path) {
    return path ? path : "";
}

// Runs one reader or writer through the model's accept(); true unless the visit failed.
template <class Visitor> bool runVisitor(Visitor& visitor, Vorn::Model& model) {
    model.accept(visitor);
    return !visitor.failed;
}

} // namespace Zent

#endif
