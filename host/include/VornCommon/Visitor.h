#ifndef VORN_COMMON_VISITOR_H
#define VORN_COMMON_VISITOR_H

#include "VornCommon/Export.h"

namespace Common {

// The root a model's accept() takes; readers and writers add one Visitor<T> per model type.
class VORN_API VisitorBase {
public:
    virtual ~VisitorBase() {}
};

template <class T> class VORN_API Visitor {
public:
    virtual void visit(T& model) = 0;

protected:
    ~Visitor() = default;
};

} // namespace Common

#endif
