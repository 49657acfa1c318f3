/*
 * Reads one file twice through a format's source, with and without a context, and turns each
 * broken promise into a line of text. readInto records a read in a ReadOutcome. checkOutcome then
 * judges it as an exception, a success or a failure, and checkSameRead compares the two reads. The
 * findings gather in a single string, so an empty string means that the contract held.
 * checkContentTests works apart from this: it derives from the raw bytes which source should claim
 * a file and compares that with the sources' answers.
 */
#include "support/ReadContract.h"

#include "support/Alignments.h"

#include <cctype>
#include <exception>
#include <memory>
#include <tuple>

namespace ZentTest {

namespace {

struct SequenceView {
    std::string name;
    std::string data;
    bool protein, dna, rna;

    bool operator==(const SequenceView& o) const {
        // A field counts in the comparison only when it is named in both ties, in the same order.
        return std::tie(name, data, protein, dna, rna) ==
               std::tie(o.name, o.data, o.protein, o.dna, o.rna);
    }
};

// Everything a reader can put into an alignment, by value, so that two reads can be compared
// and an alignment can be compared with itself before and after a read.
struct AlignmentView {
    // Tells a null alignment from one that is there but holds no sequences; the other fields are
    // alike in both cases.
    bool present = false;
    int sequenceClass = 0;
    std::vector<SequenceView> sequences;
    bool hasPhyData = false;
    std::string tree, newick;
    std::vector<std::int32_t> selected;

    bool operator==(const AlignmentView& o) const {
        // A new field must be added to both ties here and filled in viewOf, or a change to it goes
        // unnoticed.
        return std::tie(present, sequenceClass, sequences, hasPhyData, tree, newick, selected) ==
               std::tie(o.present, o.sequenceClass, o.sequences, o.hasPhyData, o.tree, o.newick,
                        o.selected);
    }
};

AlignmentView viewOf(const boost::shared_ptr<Vorn::Alignment>& alignment) {
    AlignmentView view;
    if (!alignment)
        return view;
    view.present = true;
    view.sequenceClass = alignment->getSequenceClass();
    for (unsigned i = 0; i < alignment->getDimension(); ++i) {
        auto sequence = alignment->getSequence(i);
        // A blank entry takes the place of a null sequence, so the rows after it keep their index
        // when two views are compared.
        if (!sequence) // checkShape reports it
            view.sequences.push_back({"", "", false, false, false});
        else
            view.sequences.push_back({sequence->getName(), sequence->getData(),
                                      sequence->isProtein(), sequence->isDNA(), sequence->isRNA()});
    }
    // Without tree data the strings and the selection stay empty; hasPhyData tells that from tree
    // data that is present but empty.
    if (auto phyData = alignment->getPhyData()) {
        view.hasPhyData = true;
        view.tree = phyData->getTreeString();
        view.newick = phyData->getNewickTreeString();
        view.selected = phyData->getSelSeqInd();
    }
    return view;
}

// The alignment a model holds before a read; a failed read must leave it there, untouched.
boost::shared_ptr<Vorn::Alignment> makeSentinel() {
    return makeAlignment(Kind::Protein, {{"sentinel", "MKVLA"}});
}

// The MSF reader appends to whatever alignment the model holds, so it starts from none.
bool startsEmpty(Format format) {
    // Formats are compared by address, which works because formatNamed hands out the same
    // descriptor pointers that allFormats holds.
    return format == formatNamed("msf");
}

// An exception leaves returned false and fills exceptionText; a failure the reader reports itself
// has returned true and result false. before stays null for a format that starts empty.
struct ReadOutcome {
    bool returned = false;
    bool result = false;
    std::string exceptionText;
    cmn::OpContext context;
    boost::shared_ptr<Vorn::Alignment> before;
    AlignmentView beforeView;
    boost::shared_ptr<Vorn::Alignment> after;
    std::string sourceFormat;
};

// The sentinel's view must be taken before retrieve runs: afterwards the pointer alone could not
// show that the reader had changed the alignment in place. Source and model are new for each call,
// so two reads share no model.
void readInto(ReadOutcome& outcome, Format format, const std::string& path, bool withContext) {
    auto source = sourceFor(format);
    Vorn::AlignModel model(path);
    if (!startsEmpty(format)) {
        outcome.before = makeSentinel();
        model.setAlignment(outcome.before);
    }
    outcome.beforeView = viewOf(outcome.before);
    try {
        outcome.result = source->retrieve(path.c_str(), model,
                                          withContext ? &outcome.context : nullptr, nullptr);
        // Reached only when retrieve did not throw; result alone is false in both cases.
        outcome.returned = true;
    } catch (const std::exception& error) {
        outcome.exceptionText = error.what();
    } catch (...) {
        outcome.exceptionText = "(not a std::exception)";
    }
    // Read after the try block, so that the model's state is known after an exception too.
    outcome.after = model.getAlignment();
    outcome.sourceFormat = model.getSourceFormat();
}

bool endsWith(const std::string& text, const std::string& tail) {
    // The size is compared first because the subtraction is unsigned and would wrap round for a
    // tail longer than the text.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Collects findings as lines that each open with the label: "msf: " and "a failed read sent no
// message" give "msf: a failed read sent no message".
class Findings {
public:
    explicit Findings(std::string label) : label(std::move(label)) {}
    void add(const std::string& finding) { text += label + finding + "\n"; }
    const std::string& all() const { return text; }

private:
    std::string label;
    std::string text;
};

// Identity is compared before contents: an equal copy put in the sentinel's place is a finding,
// and so is the sentinel itself with other contents. Where the read started from none, before is
// null and an alignment left behind is a finding.
void checkUnchanged(const ReadOutcome& outcome, Findings& findings) {
    if (outcome.after != outcome.before)
        findings.add("the model holds another alignment after a failed read");
    else if (!(viewOf(outcome.after) == outcome.beforeView))
        findings.add("a failed read changed the model's alignment");
    // Takes it that a model built from a path alone has an empty source format.
    if (!outcome.sourceFormat.empty())
        findings.add("a failed read set the model's source format");
}

void checkFailure(const ReadOutcome& outcome, const std::string& path, bool withContext,
                  Findings& findings) {
    checkUnchanged(outcome, findings);
    // Without a context there are no messages to judge, so the model's state is the whole check.
    if (!withContext)
        return;
    const auto& messages = outcome.context.messages();
    if (messages.empty())
        findings.add("a failed read sent no message");
    else if (!endsWith(messages.back(), path))
        findings.add("the last message does not end with the path: \"" + messages.back() + "\"");
    // Three messages, for example, need failCalls to be 3 as well as the context to be marked
    // failed.
    if (!outcome.context.hasFailed() || outcome.context.failCalls() != int(messages.size()))
        findings.add("fail(true) was not called once per message");
}

// The alignment must not be null; checkSuccess returns before the call when it is. Rows are
// measured against the length and class that the alignment itself gives.
void checkShape(const boost::shared_ptr<Vorn::Alignment>& alignment, Findings& findings) {
    const unsigned length = alignment->getLength();
    const bool protein = alignment->getSequenceClass() == Vorn::ProteinClass;
    for (unsigned i = 0; i < alignment->getDimension(); ++i) {
        auto sequence = alignment->getSequence(i);
        const std::string where = "sequence " + std::to_string(i);
        if (!sequence) {
            findings.add(where + " is empty");
            continue;
        }
        if (sequence->getData().size() != length)
            findings.add(where + " has " + std::to_string(sequence->getData().size()) +
                         " residues, the alignment " + std::to_string(length));
        // The != between the two flags is an exclusive or: a row marked both DNA and RNA, or
        // neither, is not nucleic. Each row is judged alone, so DNA and RNA rows may stand side by
        // side in an alignment that is not protein.
        const bool nucleic = sequence->isDNA() != sequence->isRNA() && !sequence->isProtein();
        if (protein ? !(sequence->isProtein() && !sequence->isDNA() && !sequence->isRNA())
                    : !nucleic)
            findings.add(where + " is not of the alignment's kind");
    }
    // Indexes count from 0: of 3 sequences the tree may select 0, 1 and 2, while 3 or -1 is a
    // finding.
    if (auto phyData = alignment->getPhyData())
        for (std::int32_t index : phyData->getSelSeqInd())
            if (index < 0 || unsigned(index) >= alignment->getDimension())
                findings.add("the tree selects sequence " + std::to_string(index) + " of " +
                             std::to_string(alignment->getDimension()));
}

void checkSuccess(const ReadOutcome& outcome, Format format, Findings& findings) {
    if (!outcome.context.messages().empty())
        findings.add("a successful read sent the message \"" + outcome.context.messages()[0] +
                     "\"");
    if (outcome.context.hasFailed())
        findings.add("a successful read marked the context failed");
    // A success without an alignment is accepted only from the format that starts from none.
    // Either way the function ends here, since the checks below need an alignment.
    if (!outcome.after) {
        if (!startsEmpty(format))
            findings.add("a successful read installed no alignment");
        return;
    }
    if (outcome.after == outcome.before)
        findings.add("a successful read kept the previous alignment");
    checkShape(outcome.after, findings);
}

void checkOutcome(const ReadOutcome& outcome, Format format, const std::string& path,
                  bool withContext, Findings& findings) {
    // Asked first because result keeps its initial false when retrieve throws, and the exception
    // would pass for an ordinary failure. The model must be unchanged then as well, but no
    // messages are asked for.
    if (!outcome.returned) {
        findings.add("an exception left retrieve: " + outcome.exceptionText);
        checkUnchanged(outcome, findings);
    } else if (outcome.result) {
        checkSuccess(outcome, format, findings);
    } else {
        checkFailure(outcome, path, withContext, findings);
    }
}

// Alignments are compared by content, as each read has its own model and so its own objects. After
// two failures there is nothing more to compare: checkOutcome has already held each model against
// its own start.
void checkSameRead(const ReadOutcome& with, const ReadOutcome& without, Findings& findings) {
    if (with.returned != without.returned || with.result != without.result)
        findings.add("reading without a context gives another result");
    else if (with.result && !(viewOf(with.after) == viewOf(without.after)))
        findings.add("reading without a context gives another alignment");
}

// A reader whose format has a header test checks the same header: a reader that refuses the
// header of a file its source claims, or the reverse, is wrong.
void checkHeaderAgreement(const ReadOutcome& outcome, Format format, const std::string& path,
                          Findings& findings) {
    if (!format->headerTest)
        return;
    const bool claimed = format->headerTest(path.c_str());
    const auto& messages = outcome.context.messages();
    // The refusal is the header's message after the position the reader stopped at.
    const bool refused = outcome.returned && !outcome.result && messages.size() == 2 &&
                         messages[1] == "Incorrect file header for URL: " + path;
    // The two answers should be opposites, so equal values are the finding: claimed and refused,
    // or neither. A read that fails further on, with other messages, counts as having taken the
    // header.
    if (refused == claimed)
        findings.add(claimed ? "the reader refuses the header of a file its content test claims"
                             : "the reader accepts the header of a file its content test refuses");
}

// The range from tab to carriage return covers line feed, vertical tab and form feed as well.
// Unlike std::isspace it does not depend on the locale, and the unsigned parameter keeps bytes
// above 127 out of the range.
bool isCSpace(unsigned char byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

// Works on the first run of bytes without blanks, in any case: "\n #nexus\n" gives "#NEXUS" and
// passes, while "#NEXUS;" keeps its semicolon and does not. Empty bytes give an empty word and
// false.
bool firstWordIsNexus(const std::string& bytes) {
    std::size_t start = 0;
    while (start < bytes.size() && isCSpace(bytes[start]))
        ++start;
    std::size_t end = start;
    while (end < bytes.size() && !isCSpace(bytes[end]))
        ++end;
    std::string word = bytes.substr(start, end - start);
    // toupper is undefined for negative values other than EOF, so a plain char must go through
    // unsigned char first.
    for (char& c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word == "#NEXUS";
}

} // namespace

const std::vector<Format>& allFormats() {
    // Built by the lambda on the first call and kept, so the reference returned stays valid for
    // later callers.
    static const std::vector<Format> formats = [] {
        std::vector<Format> library;
        for (Format format : Zent::formatDescriptors())
            if (format->library)
                library.push_back(format);
        return library;
    }();
    return formats;
}

// Searches the library's formats only: a descriptor whose library flag is not set gives null even
// if its name matches.
Format formatNamed(const std::string& name) {
    for (Format format : allFormats())
        if (name == format->name)
            return format;
    return nullptr;
}

const char* extensionOf(Format format) {
    // The first extension stands for the format, also as the label in checkRead; the list must not
    // be empty.
    return format->extensions.front();
}

std::unique_ptr<Vorn::ModelSource> sourceFor(Format format) {
    return format->makeSource();
}

// Both reads are judged on their own before they are compared, so a fault that shows in both is
// listed twice. The header check gets the read with the context because it needs the messages.
std::string checkRead(Format format, const std::string& path) {
    ReadOutcome with, without;
    readInto(with, format, path, true);
    readInto(without, format, path, false);
    Findings findings(std::string(extensionOf(format)) + ": ");
    checkOutcome(with, format, path, true, findings);
    checkOutcome(without, format, path, false, findings);
    checkSameRead(with, without, findings);
    checkHeaderAgreement(with, format, path, findings);
    return findings.all();
}

std::string checkContentTests(const std::string& path, const std::string& bytes) {
    // compare stops at the end of short input, so "MMS" or no bytes at all simply come out
    // unequal.
    const bool msa = bytes.compare(0, 4, "MMSA") == 0;
    const bool nexus = firstWordIsNexus(bytes);
    Findings findings("handles: ");
    for (Format format : allFormats()) {
        // Only the formats whose own header tells them claim a file by its content.
        const bool claims = format == formatNamed("msa")   ? msa
                            : format == formatNamed("nex") ? nexus
                                                           : false;
        auto source = sourceFor(format);
        const std::string name = source->getName();
        if (source->handles(path.c_str()) != claims)
            findings.add(name + " answers " + (claims ? "false" : "true"));
        const char* type = source->getType(path.c_str());
        // Null is tested first, as a std::string cannot be compared with a null pointer. A source
        // that claims the file must name the AlignModel class, the others give an empty string.
        if (!type || type != std::string(claims ? Vorn::AlignModel::className : ""))
            findings.add(name + "::getType disagrees with handles");
    }
    return findings.all();
}

} // namespace ZentTest
