// alnconv: converts multiple sequence alignments between the formats of the plug-in library
// and its own, or prints a summary of one file.

#include "tools/Batch.h"
#include "tools/Compression.h"
#include "tools/Conversion.h"
#include "tools/FormatNames.h"
#include "tools/Formats.h"
#include "tools/Interruption.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Alnconv::Format;

// The command line as typed, before its values are checked. parseArguments fills it, and the
// choose functions then turn the raw strings into fields of request. The pointers refer to argv,
// which lasts as long as the program, so nothing here owns or frees them; a null pointer means
// that the option was not given.
struct CommandLine {
    Alnconv::Request request;
    // The arguments that are not options, in the order typed; chooseFiles decides which are inputs
    // and which is the output.
    std::vector<const char*> files;
    const char* from = nullptr;
    const char* to = nullptr;
    const char* dialect = nullptr;
    const char* consumer = nullptr;
    const char* replacement = nullptr;
    const char* outdir = nullptr;
    const char* type = nullptr;
    // The SET=TYPE texts unsplit; choosePartitions checks and splits them.
    std::vector<const char*> partitionTypes;
    bool help = false;
    bool version = false;
};

// A format's name and what --help says of it, in two columns.
std::string formatLine(std::string name, const std::string& text) {
    // Pads the name to a column of 16; a longer name would be cut to fit.
    name.resize(16, ' ');
    return "  " + name + text + "\n";
}

// text broken into lines of at most width characters at its blanks.
std::string wrapped(const std::string& text, std::size_t width) {
    // Words are appended with one blank behind each, and a line is broken by turning the blank
    // before the next word into a newline. With width 7, "one two three" keeps "one two", which
    // ends exactly at 7, and breaks before "three", which would end at 13.
    std::string lines;
    std::size_t lineStart = 0;
    std::size_t wordStart = 0;
    while (wordStart < text.size()) {
        std::size_t wordEnd = text.find(' ', wordStart);
        wordEnd = wordEnd == std::string::npos ? text.size() : wordEnd;
        // The second condition lets a word longer than width stand alone on its line. It also
        // keeps the first word from reaching lines.back() while lines is still empty.
        if (wordEnd - lineStart > width && wordStart > lineStart) {
            lines.back() = '\n';
            lineStart = wordStart;
        }
        lines.append(text, wordStart, wordEnd - wordStart).push_back(' ');
        wordStart = wordEnd + 1;
    }
    // The blank behind the last word becomes the final newline. The text must not be empty, as
    // there would be no last character to replace.
    lines.back() = '\n';
    return lines;
}

// How the format of an input is chosen, with the content tests of every format.
std::string inputFormatText() {
    // Wrapped at run time because the list from contentSigns() has no fixed length, unlike the
    // hand-broken lines of the rest of the help.
    return wrapped(
        "INPUT is read in the format its extension names, else the one its first bytes show: " +
            Alnconv::contentSigns() +
            "; the first MiB is looked at, and up to 64 MiB when it shows no format. A file that "
            "the name or content shows as PHYLIP, that strict PHYLIP refuses and relaxed PHYLIP "
            "reads, is read as relaxed PHYLIP (said in a note; input read only once, standard "
            "input longer than a MiB, is not). \"-\" reads standard input; pipes and devices "
            "are read too. Gzip, bzip2, xz and zstd input is read whatever its name, known by "
            "its first bytes and checked to its end (after what the reader takes, up to 1 GiB); "
            "a name ending in .gz, .bz2, .xz or .zst tells the format by the rest (x.phy.gz is "
            "PHYLIP).",
        84);
}

// Joins fixed text with lists drawn from the format table, so a format added there appears in the
// help by itself. The option descriptions are written by hand and have to be kept in step with
// setsFlag and parseArguments.
std::string helpText() {
    std::string text =
        "Usage: alnconv [OPTIONS] INPUT [OUTPUT]\n"
        "       alnconv [OPTIONS] --to FORMAT --outdir DIR INPUT...\n"
        "       alnconv [OPTIONS] INPUT INPUT INPUT...\n"
        "\n"
        "Converts a multiple sequence alignment from one file format to another; without\n"
        "OUTPUT, prints a summary of INPUT (format, sequence type, number of sequences,\n"
        "alignment length, tree data, the first names). With --outdir, converts every INPUT\n"
        "to DIR/STEM.EXT (STEM the input's name without folder and extensions, EXT the\n"
        "format's: msf, nex, phy, fa; phy for relaxed PHYLIP too). Three or more INPUTs\n"
        "without --outdir get a summary each. A failed input never stops the others.\n"
        "\n" +
        inputFormatText() +
        "\n"
        "OUTPUT is written in the format its extension names; \"-\" is standard output\n"
        "(FASTA unless --to names another format). An OUTPUT ending in .gz, .bz2, .xz or .zst\n"
        "is written compressed so. An existing OUTPUT of the input's own format (as a shell\n"
        "pattern such as *.nex would name it) is not replaced unless --force is given: exit\n"
        "status 2; an existing file of another format, as an earlier conversion left it, is\n"
        "replaced. Nothing is written that the output\n"
        "format's own reader would refuse: PHYLIP and NEXUS hold letters, '-' and '?' only,\n"
        "the other formats every byte but blanks and control bytes, FASTA no '>'; another\n"
        "residue (a '*' stop, ';', '[') stops the conversion with its sequence and column\n"
        "unless --replace-refused names a residue to write instead. The '.' and '~' gaps of\n"
        "FASTA input are read as '-'. A name the output format shows changed (cut, blanks as\n"
        "'_', characters it cannot hold, a duplicate made unique) is warned about, old and\n"
        "new; so is a tree the output cannot carry.\n"
        "\n"
        "By default the output is what IQ-TREE, RAxML, PhyML, MrBayes and Biopython all read,\n"
        "of the formats each reads; each kind of change is warned about, old -> new:\n"
        "  NEXUS: names as bare words of letters, digits, '.' and '_' (MrBayes reads no\n"
        "  quotes; NEXUS readers read '_' as a blank), residues in upper case (IQ-TREE refuses\n"
        "  lower-case ones), a tree's leaves named inline instead of by a TRANSLATE table\n"
        "  (IQ-TREE refuses a table of names with '_'); MISSING=? GAP=- stay, as MrBayes\n"
        "  refuses '-' without GAP=- (PhyML refuses both: --for phyml).\n"
        "  PHYLIP: no tree ahead of the data (--keep-tree), names without blanks or\n"
        "  ( ) [ ] : ; , ' # (written as '_'; RAxML and PhyML refuse them); relaxed PHYLIP\n"
        "  names without those characters either.\n"
        "  FASTA and MSF: as the library and the converter always wrote them.\n"
        "\n"
        "Character sets of NEXUS input are written into NEXUS output as a SETS block after the\n"
        "DATA block, and with --partitions into a partition file; --select keeps them (no\n"
        "column is removed). Into another format without --partitions they are not written,\n"
        "said in one warning. A set the input gets wrong (a column past NCHAR, a name of no\n"
        "set) is dropped with a warning naming its line; the sequences are read all the same.\n"
        "\n"
        "Options:\n"
        "  --from FORMAT     read INPUT as FORMAT: " +
        Alnconv::formatNames(false) +
        "\n"
        "  --to FORMAT       write OUTPUT as FORMAT: " +
        Alnconv::formatNames(true) +
        "\n"
        "  -o, --outdir DIR  convert every INPUT into DIR (made when missing); needs --to\n"
        "  --force           replace an existing OUTPUT of the input's own format (converts\n"
        "                    a file in place when OUTPUT is INPUT)\n"
        "  --select PATTERN  convert only the sequences whose names match PATTERN, in any\n"
        "                    input format (* any run, ? any one character, [...] one of a\n"
        "                    class); given again, those matching any of them; a tree is then\n"
        "                    not written\n"
        "  --type TYPE       the sequences are dna, rna or protein, whatever their residues\n"
        "                    suggest (by default protein when a residue is one of EFILPQXZ)\n"
        "  --fasta-whole-header\n"
        "                    FASTA input: the whole header line is the name (by default the\n"
        "                    name is its first word and the rest a description, not kept)\n"
        "  --stockholm-wrap  Stockholm output in blocks of 60 columns (by default one block,\n"
        "                    as Pfam writes it)\n"
        "  --for PROGRAM     write what PROGRAM reads where the tree programs differ:\n"
        "                    iqtree (NEXUS names quoted where NEXUS needs it), phyml (NEXUS\n"
        "                    with FORMAT DATATYPE= only, each row on one line, no tree),\n"
        "                    raxml, mrbayes (the default forms)\n"
        "  --nexus-dialect DIALECT\n"
        "                    the older name of --for: mrbayes is --for mrbayes, standard is\n"
        "                    --for iqtree\n"
        "  --exact           write the library's own layout, as the host's save writes it:\n"
        "                    names changed only where the format's reader needs it, residue\n"
        "                    case kept, trees as they were read (PHYLIP: ahead of the data)\n"
        "  --keep-tree       PHYLIP output: write the tree ahead of the data, as PHYLIP's own\n"
        "                    programs read it\n"
        "  --partitions FILE write the input's character sets (NEXUS CHARSET and CHARPARTITION\n"
        "                    of SETS, ASSUMPTIONS and MRBAYES blocks) to FILE as a partition\n"
        "                    file: RAxML's (DNA, gene1 = 1-300), or IQ-TREE's NEXUS one when\n"
        "                    FILE ends in .nex; a CHARPARTITION's parts, else every CHARSET\n"
        "  --partition-type SET=TYPE\n"
        "                    write SET with TYPE (a RAxML type or model, an IQ-TREE model)\n"
        "                    instead of DNA, LG for protein (GTR in a .nex file); repeatable\n"
        "  --replace-refused CHAR\n"
        "                    write CHAR for each residue the output format's readers refuse\n"
        "                    (without it such a residue stops the conversion, naming it)\n"
        "  -q, --quiet       print no warnings or notes, only failures\n"
        "  -h, --help        print this help and exit\n"
        "  -V, --version     print the version and exit\n"
        "\n"
        "Formats:\n";
    for (const Format& format : Alnconv::formats())
        text += formatLine(format.name, format.about);
    text += "\n"
            "The formats also go by the names other tools give them:\n";
    // A format without other names is passed over, as its row would have an empty second column.
    for (const Format& format : Alnconv::formats())
        if (!Alnconv::otherFormatNames(format.name).empty())
            text += formatLine(format.name, Alnconv::otherFormatNames(format.name));
    text += "\n"
            "Failures name the file and the system's reason where there is one (\"cannot create\n"
            "'x/y.phy': No such file or directory\").\n"
            "\n"
            "Exit status: 0 when every input converted (or was summarised), 1 when reading or\n"
            "writing one fails, 2 on a usage error or an OUTPUT not replaced without --force.\n";
    return text;
}

// The options without a value.
bool setsFlag(const std::string& name, Alnconv::Request& request) {
    // Picks the field that the name stands for, or null when it is none of these options. The null
    // result tells parseArguments to look among the options that take a value.
    bool* flag = name == "--fasta-whole-header"      ? &request.fit.wholeFastaLine
                 : name == "--stockholm-wrap"        ? &request.fit.wrapStockholm
                 : name == "-q" || name == "--quiet" ? &request.quiet
                 : name == "--force"                 ? &request.force
                 : name == "--exact"                 ? &request.fit.exact
                 : name == "--keep-tree"             ? &request.fit.keepTree
                                                     : nullptr;
    if (flag)
        *flag = true;
    return flag != nullptr;
}

// Options may stand before, between and after the files; "--" ends them.
bool parseArguments(int argc, char** argv, CommandLine& line, std::string& problem) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        // A copy for comparing and cutting only; what is kept beyond this turn of the loop points
        // into argv instead.
        std::string arg = argv[i];
        // A lone "-" is a file name here, standing for standard input or output. An empty argument
        // also counts as a file, since its first character is the terminating null.
        if (optionsEnded || arg == "-" || arg[0] != '-') {
            line.files.push_back(argv[i]);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // For "--to=fasta" equals is 4, which gives the name "--to" and a value that starts at
        // character 5. Without '=' the position is npos and substr returns the whole argument.
        std::string::size_type equals = arg.find('=');
        std::string name = arg.substr(0, equals);
        // Only noted here, so that the rest of the line is still parsed: an unknown option after
        // --help is a usage error, not a help page.
        if (name == "-h" || name == "--help" || name == "-V" || name == "--version") {
            (name == "-h" || name == "--help" ? line.help : line.version) = true;
            continue;
        }
        if (setsFlag(name, line.request)) {
            continue;
        }
        // These two options may be repeated. Their values land in locals that start as null for
        // each argument and are appended to lists below, while the other options keep one pointer,
        // so that the last one given wins.
        const char* select = nullptr;
        const char* partitionType = nullptr;
        // Finds the slot the value belongs in, so that the ways of giving a value are handled
        // once, below, for all of these options.
        const char** value = name == "--from"                     ? &line.from
                             : name == "--to"                     ? &line.to
                             : name == "--select"                 ? &select
                             : name == "--nexus-dialect"          ? &line.dialect
                             : name == "--for"                    ? &line.consumer
                             : name == "--replace-refused"        ? &line.replacement
                             : name == "--type"                   ? &line.type
                             : name == "--partitions"             ? &line.request.partitions
                             : name == "--partition-type"         ? &partitionType
                             : name == "-o" || name == "--outdir" ? &line.outdir
                                                                  : nullptr;
        if (!value) {
            problem = "unknown option '" + arg + "'";
            return false;
        }
        // A value after '=' is taken first, and "--to=" gives an empty string, not null. Otherwise
        // the next argument is the value even when it starts with '-', as in "--replace-refused
        // -", and stepping i keeps it from being read again as a file or an option.
        if (equals != std::string::npos)
            *value = argv[i] + equals + 1;
        else if (i + 1 < argc)
            *value = argv[++i];
        else {
            problem = "option '" + name + "' needs a value";
            return false;
        }
        // Set only when this very argument was --select, so each pattern is added once.
        if (select)
            line.request.patterns.push_back(select);
        if (partitionType)
            line.partitionTypes.push_back(partitionType);
    }
    return true;
}

// SET=TYPE each; only beside --partitions, which one input and its output take.
bool choosePartitions(CommandLine& line, std::string& problem) {
    // Expects request.output to be settled already, so chooseFormats has to run before this.
    Alnconv::Request& request = line.request;
    for (const std::string typed : line.partitionTypes) {
        // Splits at the first '=', so "gene1=GTR+G" gives the set "gene1" and the type "GTR+G",
        // and a later '=' stays in the type. "gene1", "=DNA" and "gene1=" are refused, because
        // both sides must hold something.
        const std::size_t equals = typed.find('=');
        if (equals == 0 || equals == std::string::npos || equals + 1 == typed.size()) {
            problem = "--partition-type takes SET=TYPE, not '" + typed + "'";
            return false;
        }
        request.partitionTypes.emplace_back(typed.substr(0, equals), typed.substr(equals + 1));
    }
    // Without --partitions the types would have no file to go to. The second test turns down a
    // summary, which has no output, and --outdir, where many inputs would share one partition
    // file.
    if (!request.partitionTypes.empty() && !request.partitions)
        problem = "--partition-type needs --partitions FILE";
    else if (request.partitions && (!request.output || line.outdir))
        problem = "--partitions needs one INPUT and its OUTPUT";
    // The result rests on problem alone, so it must be empty on entry; the earlier steps set it
    // only when they fail.
    return problem.empty();
}

bool chooseType(CommandLine& line, std::string& problem) {
    using Alnconv::ResidueKind;
    // Without --type the request keeps its default.
    if (!line.type)
        return true;
    const std::string type = line.type;
    // The match is exact, so "DNA" in capitals is refused.
    if (type == "dna" || type == "rna" || type == "protein") {
        line.request.type = type == "dna"   ? ResidueKind::DNA
                            : type == "rna" ? ResidueKind::RNA
                                            : ResidueKind::Protein;
        return true;
    }
    problem = "unknown sequence type '" + type + "' (dna, rna or protein)";
    return false;
}

// One row of the table that both --for and --nexus-dialect search, each over its own range.
struct NamedConsumer {
    const char* name;
    Alnconv::Consumer consumer;
};

// --nexus-dialect came first: mrbayes is --for mrbayes, standard (quoted names) --for iqtree.
const NamedConsumer programs[] = {{"iqtree", Alnconv::Consumer::IqTree},
                                  {"raxml", Alnconv::Consumer::Raxml},
                                  {"phyml", Alnconv::Consumer::Phyml},
                                  {"mrbayes", Alnconv::Consumer::MrBayes},
                                  {"standard", Alnconv::Consumer::IqTree}};
// The order of the table matters: "mrbayes" must stay the last of these names, since the dialects
// begin with it. A program added to the table goes ahead of it and raises this count.
constexpr std::size_t programCount = 4; // the names --for takes; the rest are dialects

// Handles both spellings of one choice. When neither is given the request keeps its default
// consumer, and conflicts are reported before the value is looked up.
bool chooseConsumer(CommandLine& line, std::string& problem) {
    const char* option = line.dialect ? "--nexus-dialect" : "--for";
    const char* value = line.dialect ? line.dialect : line.consumer;
    if (!value)
        return true;
    if (line.dialect && line.consumer) {
        problem = "--for and --nexus-dialect exclude each other";
        return false;
    }
    // --exact asks for the library's own layout, which leaves nothing for a program's preferences
    // to change.
    if (line.request.fit.exact) {
        problem = std::string(option) + " and --exact exclude each other";
        return false;
    }
    // A dialect searches entries 3 and 4, "mrbayes" and "standard"; --for searches entries 0 to 3.
    // So "--for standard" and "--nexus-dialect phyml" are both unknown.
    const std::size_t first = line.dialect ? programCount - 1 : 0;
    const std::size_t end = line.dialect ? std::size(programs) : programCount;
    for (std::size_t i = first; i < end; ++i)
        if (std::strcmp(value, programs[i].name) == 0) {
            line.request.fit.consumer = programs[i].consumer;
            return true;
        }
    problem = line.dialect
                  ? "unknown NEXUS dialect '" + std::string(value) + "' (standard or mrbayes)"
                  : "unknown program '" + std::string(value) +
                        "' for --for (iqtree, raxml, phyml or mrbayes)";
    return false;
}

// Settles how the output is written, after chooseFormats has settled the files. The first step
// that fails leaves its message in problem, and the steps behind it do not run.
bool chooseFitting(CommandLine& line, std::string& problem) {
    Alnconv::FitOptions& fit = line.request.fit;
    if (!chooseConsumer(line, problem))
        return false;
    // The length is counted in bytes, so an empty value is refused and so is a letter that takes
    // two bytes in UTF-8.
    if (line.replacement && std::strlen(line.replacement) != 1) {
        problem =
            "--replace-refused takes one character, not '" + std::string(line.replacement) + "'";
        return false;
    }
    // The cast gives a value from 0 to 255 even where plain char is signed.
    if (line.replacement)
        fit.replacement = static_cast<unsigned char>(line.replacement[0]);
    return chooseType(line, problem) && choosePartitions(line, problem);
}

// Many files: with --outdir each is an input; otherwise three or more are inputs to
// summarise, two an input and its output.
bool chooseFiles(CommandLine& line, std::string& problem) {
    Alnconv::Request& request = line.request;
    if (line.files.empty()) {
        problem = "missing INPUT";
        return false;
    }
    // With --outdir there is no output name whose extension could tell the format.
    if (line.outdir && !line.to) {
        problem = "--outdir needs --to FORMAT";
        return false;
    }
    // Three files without --outdir mean summaries, which have no format to write, so --to shows
    // that a conversion was meant.
    if (!line.outdir && line.to && line.files.size() > 2) {
        problem = "too many arguments (--outdir DIR converts many files)";
        return false;
    }
    // With many files this is just the first; runCommand passes the whole list on to convertEach
    // or summariseEach.
    request.input = line.files[0];
    // Exactly two files make a conversion: "a.phy b.nex" reads the first and writes the second. In
    // the other cases output is null, which the later checks take to mean a summary or --outdir.
    request.output = !line.outdir && line.files.size() == 2 ? line.files[1] : nullptr;
    return true;
}

// Settles files first and then formats, as the output's format may come from its name. On success
// request.to is a writable format, except for summaries, which leave it unset.
bool chooseFormats(CommandLine& line, std::string& problem) {
    Alnconv::Request& request = line.request;
    if (!chooseFiles(line, problem))
        return false;
    // The assignment inside the condition is meant: a null result marks an unknown name. Without
    // --from the field is not touched.
    if (line.from && !(request.from = Alnconv::formatNamed(line.from))) {
        problem = "unknown input format '" + std::string(line.from) + "' (choose " +
                  Alnconv::formatNames(false) + "; other names: " + Alnconv::otherFormatNames() +
                  ")";
        return false;
    }
    // Summaries end here, since they write no file. Of these only a single INPUT can still come
    // with --to, because chooseFiles has turned down three or more.
    if (!request.output && !line.outdir) {
        if (line.to)
            problem = "--to needs an OUTPUT";
        return !line.to;
    }
    // An explicit --to wins over the output's name. Only this branch is open to --outdir, where
    // request.output is null: chooseFiles has made sure that --to is there, so the name is not
    // read below. A compression extension is removed before the name is looked up, so "x.phy.gz"
    // is judged as "x.phy".
    if (line.to)
        request.to = Alnconv::formatNamed(line.to);
    else if (std::strcmp(request.output, "-") == 0)
        request.to = Alnconv::formatNamed("fasta");
    else
        request.to =
            Alnconv::outputFormatOf(Alnconv::withoutCompressionExtension(request.output).c_str());
    if (!request.to) {
        // The second message reads request.output, which is set whenever --to is missing at this
        // point.
        problem = line.to ? "unknown output format '" + std::string(line.to) + "' (" +
                                Alnconv::formatNames(true) +
                                "; other names: " + Alnconv::otherFormatNames() + ")"
                          : "cannot tell the format of '" + std::string(request.output) +
                                "' from its name; choose one with --to (" +
                                Alnconv::formatNames(true) + ")";
        return false;
    }
    // A format can be known for reading only, so a name that was found is not enough.
    if (!request.to->writable) {
        problem = "cannot write " + std::string(request.to->title) + " files (choose " +
                  Alnconv::formatNames(true) + ")";
        return false;
    }
    return true;
}

// Gives the exit status 2 that the help promises for usage errors, so callers can return its
// result directly.
int usageError(const std::string& problem) {
    std::fprintf(stderr, "alnconv: %s\nTry 'alnconv --help' for more information.\n",
                 problem.c_str());
    return 2;
}

// Parses, settles the request and hands it to one of three ways of running, whose result becomes
// the exit status. No file is opened before the whole command line has been accepted.
int runCommand(int argc, char** argv) {
    CommandLine line;
    std::string problem;
    if (!parseArguments(argc, argv, line, problem))
        return usageError(problem);
    // Answered before the files are checked, so that "alnconv --help" needs no INPUT. When both
    // are given, help wins.
    if (line.help || line.version) {
        std::fputs(line.help ? helpText().c_str() : "alnconv " ZENT_VERSION "\n", stdout);
        return 0;
    }
    // The order is needed: choosePartitions, called from chooseFitting, reads the output that
    // chooseFormats has set. It also means that a missing INPUT is reported ahead of a bad --type.
    if (!chooseFormats(line, problem) || !chooseFitting(line, problem))
        return usageError(problem);
    // Tested before the number of files, because --outdir takes any number of inputs, even one or
    // two.
    if (line.outdir)
        return Alnconv::convertEach(line.files, line.outdir, line.request, stdout, stderr);
    if (line.files.size() > 2)
        return Alnconv::summariseEach(line.files, line.request, stdout, stderr);
    // One file is left for a summary, or two for a conversion. Nothing here uses the alignment
    // after run returns, as main then only flushes standard output and ends.
    return Alnconv::run(line.request, stdout, stderr, Alnconv::AfterRun::LeaveAlignmentToExit);
}

} // namespace

int main(int argc, char** argv) {
    // Called ahead of all other work, so that it is in force before the first output file is
    // begun.
    Alnconv::removeUnfinishedFilesOnSignals();
    int status = runCommand(argc, argv);
    // A run that failed has said why already.
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && status == 0) {
        // Standard output is buffered, so a full disk may show only at the flush above, while
        // ferror catches a write that failed earlier. Without this check a cut-off "-" output
        // would end with status 0.
        std::fputs("alnconv: cannot write to standard output\n", stderr);
        return 1;
    }
    return status;
}
