/*
 * Holds the data that passes between format sources and their callers. A source hands its reader
 * or writer to accept() without knowing the concrete model. AlignModel keeps its sequences inside
 * one shared Alignment and SeqModel keeps them in a plain list, while addSequence() serves both.
 */
#ifndef VORN_MODEL_MODEL_H
#define VORN_MODEL_MODEL_H

#include "VornCommon/Export.h"
#include "VornCommon/Visitor.h"
#include "VornSeq/Alignment.h"
#include "VornSeq/Sequence.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Vorn {

class VORN_API Model {
public:
    std::string location;

    Model() = default;
    // Inside the parentheses, location means the parameter, which is taken by value so that it can
    // be moved into the member.
    explicit Model(std::string location) : location(std::move(location)) {}
    virtual ~Model();

    // Calls back the visitor's visit() for this model's own type, if it serves that type.
    virtual void accept(Common::VisitorBase& visitor) = 0;
    virtual bool isModified() const { return modified; }
    virtual void setSourceName(const std::string& name);
    virtual void setSourceFormat(const std::string& format);
    virtual void clear() = 0;
    virtual void addSequence(boost::shared_ptr<Sequence> sequence) = 0;

    const std::string& getSourceName() const { return sourceName; }
    const std::string& getSourceFormat() const { return sourceFormat; }

protected:
    // Protected, so subclasses can set it directly while outside code reads it through
    // isModified().
    bool modified = false;

private:
    std::string sourceName;
    std::string sourceFormat;
};

class VORN_API AlignModel : public Model {
public:
    // The alignment sources return this from getType() for the paths they handle.
    static const char* const className;

    using Model::Model;

    void accept(Common::VisitorBase& visitor) override;
    void clear() override;
    // Appends to the model's alignment, creating one of the sequence's class when there is none.
    void addSequence(boost::shared_ptr<Sequence> sequence) override;

    void setAlignment(boost::shared_ptr<Alignment> alignment);
    // The caller becomes a co-owner, so the alignment can outlive the model. The pointer is empty
    // while no alignment exists.
    boost::shared_ptr<Alignment> getAlignment() const { return alignment; }

private:
    boost::shared_ptr<Alignment> alignment;
};

class VORN_API SeqModel : public Model {
public:
    static const char* const className;

    using Model::Model;

    void accept(Common::VisitorBase& visitor) override;
    void clear() override;
    void addSequence(boost::shared_ptr<Sequence> sequence) override;

    // Returns a reference to the model's own list, so it must not be used after the model is gone.
    const std::vector<boost::shared_ptr<Sequence>>& getSequences() const { return sequences; }

private:
    std::vector<boost::shared_ptr<Sequence>> sequences;
};

} // namespace Vorn

#endif
