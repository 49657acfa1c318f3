// The compiled half of the zentformats Python package: the alignment's data, and the
// converter's reading and writing with the interpreter's lock released.

#include "python/bridge/FileAccess.h"
#include "python/bridge/Table.h"

#include "common/RowSet.h"
#include "tools/Descriptors.h"

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace py = pybind11;

namespace ZentPy {

namespace {

// Names are text of any bytes: those that are not UTF-8 come back as they were.
py::str nameText(const std::string& name) {
    // A byte that is not UTF-8 becomes a lone surrogate, so 0xFF reads as U+DCFF, and nameBytes
    // turns it back into 0xFF. Both sides must keep the same error handler, or a name would not
    // survive a read followed by a write.
    return py::reinterpret_steal<py::str>(
        PyUnicode_DecodeUTF8(name.data(), static_cast<Py_ssize_t>(name.size()), "surrogateescape"));
}

// The inverse of nameText. Bytes pass unchanged; anything else goes through Python's str() first,
// so a name given as the number 7 becomes "7".
std::string nameBytes(py::handle name) {
    if (py::isinstance<py::bytes>(name))
        return name.cast<std::string>();
    py::object encoded = py::reinterpret_steal<py::object>(
        PyUnicode_AsEncodedString(py::str(name).ptr(), "utf-8", "surrogateescape"));
    // Encoding still fails for surrogates outside U+DC80 to U+DCFF, which stand for no byte;
    // Python's own error is then passed on.
    if (!encoded)
        throw py::error_already_set();
    return encoded.cast<std::string>();
}

// Residues are bytes; as str, one character per byte (Latin-1), so that a row's str and its
// numpy row index alike.
py::str rowText(const char* row, std::size_t length) {
    // Latin-1 gives every byte value a character of the same number, so no residue byte can fail
    // to decode and the str has exactly length characters.
    return py::reinterpret_steal<py::str>(
        PyUnicode_DecodeLatin1(row, static_cast<Py_ssize_t>(length), nullptr));
}

// Bytes come back as the same object with one more reference, so madeTable copies their residues
// only once, into the table. The name serves the error messages alone.
py::bytes rowBytes(py::handle row, const std::string& name) {
    if (py::isinstance<py::bytes>(row))
        return py::reinterpret_borrow<py::bytes>(row);
    if (!py::isinstance<py::str>(row))
        throw py::type_error("the sequence of '" + name + "' is not str or bytes");
    PyObject* bytes = PyUnicode_AsLatin1String(row.ptr());
    if (!bytes) {
        // Python's encoding error is cleared first, because the ValueError that replaces it names
        // the sequence at fault.
        PyErr_Clear();
        throw py::value_error("the sequence of '" + name +
                              "' holds a character above U+00FF, which is no residue byte");
    }
    return py::reinterpret_steal<py::bytes>(bytes);
}

// These spellings are also what namedKind compares against, case included: "protein" is accepted
// and "Protein" is not. Changing one changes both what Python sees and what it may pass.
const char* kindName(Kind kind) {
    return kind == Kind::Protein ? "protein" : kind == Kind::RNA ? "RNA" : "DNA";
}

// Looks at all count times length residues at once, so the rows must be filled before the call.
// The table is not const because data() may have to gather its rows into one block.
Kind guessedKind(Table& table) {
    switch (Alnconv::guessKind(table.data(), table.count() * table.length())) {
    case Alnconv::ResidueKind::Protein:
        return Kind::Protein;
    case Alnconv::ResidueKind::RNA:
        return Kind::RNA;
    case Alnconv::ResidueKind::DNA:
        break;
    }
    return Kind::DNA;
}

Kind namedKind(const std::string& name) {
    for (Kind kind : {Kind::DNA, Kind::RNA, Kind::Protein})
        if (name == kindName(kind))
            return kind;
    throw py::value_error("unknown sequence type '" + name + "' (DNA, RNA or protein)");
}

// Everything is converted and checked before the table is allocated, so a bad name, row or length
// raises without a half-filled table. A kind of None means guess it from the residues, and a tree
// of None means there is none.
Table madeTable(const py::sequence& names, const py::sequence& rows, const py::object& kind,
                const py::object& tree) {
    if (py::len(names) != py::len(rows))
        throw py::value_error(std::to_string(py::len(names)) + " names for " +
                              std::to_string(py::len(rows)) + " sequences");
    std::vector<std::string> held;
    // Holds a reference to each bytes object, including those just made from str, so that the
    // pointers read by the copy below stay valid.
    std::vector<py::bytes> residues;
    for (std::size_t i = 0; i < py::len(names); ++i) {
        held.push_back(nameBytes(names[i]));
        residues.push_back(rowBytes(rows[i], held.back()));
    }
    // With no sequences the length is 0 and the table is empty; otherwise the first row sets the
    // length for all.
    const std::size_t length = residues.empty() ? 0 : py::len(residues.front());
    // The copy below takes length bytes from every row whatever its own size, so an uneven row has
    // to be refused here.
    for (std::size_t i = 0; i < residues.size(); ++i)
        if (py::len(residues[i]) != length)
            throw py::value_error("the sequence of '" + held[i] + "' has " +
                                  std::to_string(py::len(residues[i])) + " residues, the first " +
                                  std::to_string(length) +
                                  ": an alignment's rows are of one length");
    // The names are moved away here; the messages above that quote them must stay before this
    // line.
    Table table(std::move(held), length);
    for (std::size_t i = 0; i < residues.size(); ++i)
        std::memcpy(table.rowToFill(i), PyBytes_AS_STRING(residues[i].ptr()), length);
    // Runs after the copy because the table's memory starts uninitialised, and guessing would
    // otherwise read bytes nobody wrote.
    table.setKind(kind.is_none() ? guessedKind(table) : namedKind(kind.cast<std::string>()));
    if (!tree.is_none())
        table.setTree(nameBytes(tree));
    return table;
}

py::object treeText(const Table& table) {
    const std::string& first = table.tree().first;
    return first.empty() ? py::object(py::none()) : py::object(nameText(first));
}

py::dict treeTable(const Table& table) {
    py::dict entries;
    for (const auto& [key, label] : table.tree().table)
        entries[nameText(key)] = nameText(label);
    return entries;
}

py::list namesOf(const Table& table) {
    py::list names;
    for (const std::string& name : table.names())
        names.append(nameText(name));
    return names;
}

// Builds a new str for every row at each access; rowAt makes just the one asked for.
py::list rowsOf(const Table& table) {
    py::list rows;
    for (std::size_t i = 0; i < table.count(); ++i)
        rows.append(rowText(table.row(i), table.length()));
    return rows;
}

py::str rowAt(const Table& table, std::size_t index) {
    if (index >= table.count())
        throw py::index_error("alignment index out of range");
    return rowText(table.row(index), table.length());
}

// A set's columns as Python counts them: range(first - 1, last, stride) for each range.
py::list columnRanges(const Zent::CharacterSet& set) {
    py::list ranges;
    py::object range = py::module_::import("builtins").attr("range");
    // The sets count columns from 1 with the last one included, while range counts from 0 and
    // stops before its end. First 2, last 10 and stride 3 give range(1, 10, 3), that is 1, 4 and 7
    // for columns 2, 5 and 8.
    for (const Zent::ColumnRange& columns : set.ranges)
        ranges.append(range(columns.first - 1, columns.last, columns.stride));
    return ranges;
}

// Sets are keyed by name, so of two with the same name the later one stays.
py::dict setsOf(const std::vector<Zent::CharacterSet>& sets) {
    py::dict named;
    for (const Zent::CharacterSet& set : sets)
        named[nameText(set.name)] = columnRanges(set);
    return named;
}

py::dict partitionsOf(const Table& table) {
    py::dict named;
    for (const Zent::CharacterPartition& partition : table.sets().partitions)
        named[nameText(partition.name)] = setsOf(partition.parts);
    return named;
}

// Shows the block as a read-only array of count rows by length columns. For 3 rows of 5 the
// strides are 5 and 1, so the last residue lies at 2 * 5 + 4 = 14. The pointer goes straight into
// the table's memory, which is why data() must not replace a block once it exists.
py::buffer_info residueBuffer(Table& table) {
    const auto count = static_cast<py::ssize_t>(table.count());
    const auto length = static_cast<py::ssize_t>(table.length());
    char* data = const_cast<char*>(table.data());
    return py::buffer_info(data, 1, "B", 2, {count, length}, {length, py::ssize_t(1)}, true);
}

// What Python needs to raise the failure: its kind, errno and messages.
py::tuple outcomeOf(const Outcome& outcome) {
    std::vector<py::str> messages;
    for (const std::string& message : outcome.messages)
        messages.push_back(nameText(message));
    // The failure crosses as its number, None being 0 and Save 4, so reordering the enum changes
    // what Python receives.
    return py::make_tuple(static_cast<int>(outcome.failure), outcome.error, messages);
}

// Returns a pair: the table, or None on failure, and the outcome. Failures are handed back as data
// rather than thrown. The table is not yet known to Python while the lock is released, so no other
// thread can reach it.
py::tuple readPath(const std::string& path, const std::string& shownName,
                   const std::string& format) {
    auto table = std::make_unique<Table>();
    Outcome outcome;
    {
        py::gil_scoped_release unlocked;
        outcome = readTable(path, shownName, format, *table);
    }
    // Back under the lock, as making Python objects requires. The table is moved to Python's
    // ownership without copying its rows.
    py::object result = outcome.failure == Failure::None ? py::cast(std::move(table)) : py::none();
    return py::make_tuple(result, outcomeOf(outcome));
}

// Bytes a Python file gave: held in a file in memory that the readers open like any other.
py::tuple readBytes(const py::bytes& data, const std::string& shownName,
                    const std::string& format) {
    char* bytes = nullptr;
    Py_ssize_t size = 0;
    // The pointer leads into the bytes object itself. The caller's reference keeps it alive and
    // bytes never change, so it can be read with the lock released. The size is passed along, so
    // NUL bytes do not cut the input short.
    PyBytes_AsStringAndSize(data.ptr(), &bytes, &size);
    std::unique_ptr<Alnconv::MemoryFile> held;
    {
        py::gil_scoped_release unlocked;
        held = std::make_unique<Alnconv::MemoryFile>(
            std::string_view(bytes, static_cast<std::size_t>(size)));
    }
    if (!held->made())
        throw std::system_error(errno, std::generic_category(), "cannot hold the input in memory");
    // The file in memory belongs to held, which lives until readPath has returned.
    return readPath(held->path(), shownName, format);
}

// The programs write() takes for for_program; empty: every tree program.
Alnconv::Consumer consumerNamed(const std::string& program) {
    using Alnconv::Consumer;
    static const std::pair<const char*, Consumer> programs[] = {{"", Consumer::Every},
                                                                {"iqtree", Consumer::IqTree},
                                                                {"raxml", Consumer::Raxml},
                                                                {"phyml", Consumer::Phyml},
                                                                {"mrbayes", Consumer::MrBayes}};
    for (const auto& [name, consumer] : programs)
        if (program == name)
            return consumer;
    // Python sees this as a ValueError. writePath looks the program up before anything is written,
    // so a wrong name leaves the target alone.
    throw std::invalid_argument("unknown program '" + program + "'");
}

py::tuple writePath(const Table& table, const std::string& path, const std::string& format,
                    const std::string& program, bool exact, bool keepTree, int replacement) {
    WriteOptions options;
    options.format = format;
    options.fit.consumer = consumerNamed(program);
    options.fit.exact = exact;
    options.fit.keepTree = keepTree;
    options.fit.replacement = replacement;
    // This second holder protects the rows during the write: if another thread asks for the numpy
    // view meanwhile, data() finds the rows shared and copies them without letting the sequences
    // go.
    const std::shared_ptr<const TableRows> rows = table.rows();
    Outcome outcome;
    {
        py::gil_scoped_release unlocked;
        outcome = writeTable(table, *rows, path, options);
    }
    return outcomeOf(outcome);
}

} // namespace

} // namespace ZentPy

PYBIND11_MODULE(_zentformats, module) {
    using namespace ZentPy;
    module.doc() = "The compiled half of zentformats; use the zentformats package.";
    // The buffer_protocol tag is what lets numpy use residueBuffer. The four constructor arguments
    // have no defaults, so type and tree must be passed even when they are None.
    py::class_<Table>(module, "Table", py::buffer_protocol())
        .def(py::init(&madeTable), py::arg("names"), py::arg("sequences"), py::arg("type"),
             py::arg("tree"))
        .def_buffer(&residueBuffer)
        .def_property_readonly("count", &Table::count)
        .def_property_readonly("length", &Table::length)
        .def_property_readonly("names", &namesOf)
        .def_property_readonly("sequences", &rowsOf)
        .def("sequence", &rowAt)
        .def_property_readonly("type", [](const Table& table) { return kindName(table.kind()); })
        .def_property_readonly("format",
                               [](const Table& table) {
                                   // A table built from Python has no format and shows None; one
                                   // that was read keeps its format's name, also through select.
                                   return table.format().empty() ? py::object(py::none())
                                                                 : py::str(table.format());
                               })
        .def_property_readonly("tree", &treeText)
        .def_property_readonly("tree_table", &treeTable)
        .def_property_readonly("charsets",
                               [](const Table& table) { return setsOf(table.sets().sets); })
        .def_property_readonly("charpartitions", &partitionsOf)
        .def("select", &Table::selected);
    module.def("read_path", &readPath);
    module.def("read_bytes", &readBytes);
    module.def("write_path", &writePath);
    module.def("format_choices", &formatChoices);
}
