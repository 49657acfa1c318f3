#ifndef VORN_SEQ_SEQUENCE_H
#define VORN_SEQ_SEQUENCE_H

#include "VornCommon/Export.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Vorn {

// Trace data of sequenced reads; never filled by the format plug-in.
class VORN_API TraceData {};

class VORN_API Sequence {
public:
    virtual ~Sequence();

    void setName(const std::string& name);
    const std::string& getName() const { return name; }
    // Appends exactly count bytes; the count, not a terminator, bounds them.
    void appendData(const char* residues, unsigned count);
    const std::string& getData() const { return data; }

    virtual bool isProtein() const = 0;
    virtual bool isDNA() const = 0;
    virtual bool isRNA() const = 0;

protected:
    Sequence() = default;

private:
    std::string name;
    std::string data;
};

class VORN_API AASequence : public Sequence {
public:
    static boost::shared_ptr<AASequence> create();

    bool isProtein() const override { return true; }
    bool isDNA() const override { return false; }
    bool isRNA() const override { return false; }
};

class VORN_API NASequence : public Sequence {
public:
    static boost::shared_ptr<NASequence> create(boost::shared_ptr<TraceData> trace);

    // The second argument asks the host to refresh what depends on the kind; always true here.
    void setRNA(bool rna, bool update);

    bool isProtein() const override { return false; }
    bool isDNA() const override { return !rna; }
    bool isRNA() const override { return rna; }

private:
    bool rna = false;
};

} // namespace Vorn

#endif
