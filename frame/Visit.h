#ifndef ZENT_FRAME_VISIT_H
#define ZENT_FRAME_VISIT_H

#include "VornModel/Model.h"

namespace Zent {

// Runs one reader or writer through the model's accept(); true unless the visit failed.
template <class Visitor> bool runVisitor(Visitor& visitor, Vorn::Model& model) {
    model.accept(visitor);
    return !visitor.failed;
}

} // namespace Zent

#endif
