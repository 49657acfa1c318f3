"""Multiple sequence alignments read and written by the zent-formats library.

The readers and writers are those of the ``alnconv`` converter: native ``.msa``, MSF, NEXUS,
PHYLIP (strict, with a tree ahead of the data, and relaxed) and aligned FASTA, with the same
format recognition, the same name and residue rules and the same warnings.

>>> import zentformats
>>> alignment = zentformats.read("globins.msa")
>>> alignment.names[:2], alignment.type, len(alignment)
>>> zentformats.write(alignment.select("HB*"), "hb.phy")
"""

import collections
import os
import warnings

from . import _zentformats

__all__ = ["Alignment", "FormatError", "FormatWarning", "Record", "read", "write",
           "from_biopython"]


class FormatError(ValueError):
    """A file the reader refused, or an alignment the target format cannot hold.

    The message is the reader's chain of messages, innermost first, one a line; the last
    names the file, and those of a reader that stopped at a place name its line. The same
    lines are in ``messages``.
    """

    def __init__(self, messages):
        super().__init__("\n".join(messages))
        self.messages = list(messages)


class FormatWarning(UserWarning):
    """A change a write made so that the target's readers read the file back: a name the
    format shows otherwise, residues replaced, a tree or character sets the format cannot
    carry; or, on a read, character sets the reader dropped and why."""


Record = collections.namedtuple("Record", "name sequence")
Record.__doc__ = "One sequence of an alignment: its name and its row of residues, as str."

# The failure kinds of the compiled half, in its order.
_NONE, _USAGE, _MISSING, _CONTENT, _SAVE = range(5)


def _raise_failure(outcome, path):
    failure, error, messages = outcome
    if failure == _USAGE:
        raise ValueError(messages[0])
    if failure == _MISSING:
        raise OSError(error, os.strerror(error), path)
    if failure == _CONTENT:
        raise FormatError(messages)
    if failure == _SAVE:
        raise _save_error(error, "\n".join(messages))


def _save_error(error, text):
    """OSError with the writer's messages as they are; the errno, where the path tells one,
    makes it FileNotFoundError, PermissionError and the like."""
    if not error:
        return OSError(text)
    failure = type(OSError(error, ""))(text)
    failure.errno = error
    return failure


def _format_name(format):
    if format is None:
        return ""
    if not isinstance(format, str):
        raise TypeError("format must be a str or None, not %s" % type(format).__name__)
    return format


class Alignment:
    """An alignment: names and rows of residues, all of one length.

    ``Alignment(names, sequences, type=None, tree=None)`` builds one from Python data:
    ``names`` a sequence of str, ``sequences`` one str (or bytes) per name, each character a
    residue byte (up to U+00FF); ``type`` "DNA", "RNA" or "protein", guessed from the residues
    as alnconv guesses it when None (protein when any is one of EFILPQXZ, else RNA when one is
    U); ``tree`` Newick text whose leaves are the names, or None.

    ``len()`` is the number of sequences; iterating gives a ``Record(name, sequence)`` for each;
    ``alignment[i]`` and ``alignment["name"]`` give one (the first of that name).
    """

    __slots__ = ("_table", "_positions")

    def __init__(self, names, sequences, type=None, tree=None):
        if isinstance(names, (str, bytes)) or isinstance(sequences, (str, bytes)):
            raise TypeError("names and sequences are sequences of str, one str per sequence")
        self._table = _zentformats.Table(list(names), list(sequences), type, tree)
        self._positions = None

    @classmethod
    def _of(cls, table):
        alignment = cls.__new__(cls)
        alignment._table = table
        alignment._positions = None
        return alignment

    @property
    def names(self):
        """The sequences' names, in order (a new list each time)."""
        return self._table.names

    @property
    def sequences(self):
        """The rows of residues, one str each, in order (a new list each time)."""
        return self._table.sequences

    @property
    def length(self):
        """The number of columns."""
        return self._table.length

    @property
    def type(self):
        """"DNA", "RNA" or "protein"."""
        return self._table.type

    @property
    def tree(self):
        """The first tree the file carries, Newick text ending in ';', or None.

        Its leaves are as the file writes them: names, or the keys of ``tree_table``."""
        return self._table.tree

    @property
    def tree_table(self):
        """The tree's translation: each leaf key and the sequence name it stands for."""
        return self._table.tree_table

    @property
    def charsets(self):
        """The character sets the file names (NEXUS CHARSET commands of SETS, ASSUMPTIONS and
        MrBayes blocks): each name and its columns, a list of ``range`` objects of column
        indices counted from 0, as the file gives them (``1-300\\3`` is ``range(0, 300, 3)``),
        so that ``alignment.as_array()[:, list(r)]`` holds a range's columns. A set named in
        another is given by its ranges. Empty for a format that holds no sets.

        The sets are written again to NEXUS; a target that holds none gets a FormatWarning.
        A set the reader cannot keep (a column past the last, an unknown name) is dropped
        with a FormatWarning saying why; the sequences are read all the same."""
        return self._table.charsets

    @property
    def charpartitions(self):
        """The file's CHARPARTITION commands: each partition's name and its parts, each part's
        name and its columns as in ``charsets``."""
        return self._table.charpartitions

    @property
    def format(self):
        """The name of the format it was read in ("msa", "msf", "nex", "phy", "fasta",
        "phylip-relaxed"), or None for an alignment built in Python."""
        return self._table.format

    def as_array(self):
        """The residues as a read-only numpy array of shape (len(self), self.length) and
        dtype uint8, without a copy: it shares the alignment's memory and keeps it alive."""
        import numpy

        return numpy.asarray(self._table)

    def select(self, pattern):
        """The sequences whose names match the shell pattern (``*``, ``?``, ``[...]``), in
        order, as a new Alignment. The tree is dropped, with a FormatWarning, when some of its
        sequences are left out; the character sets are kept, as no column is removed."""
        table = self._table.select(pattern)
        if self.tree is not None and table.tree is None and table.count:
            warnings.warn("the tree is not kept: the pattern %r leaves out some of its "
                          "sequences" % pattern, FormatWarning, stacklevel=2)
        return Alignment._of(table)

    def __len__(self):
        return self._table.count

    def __iter__(self):
        table = self._table
        for name, index in zip(table.names, range(table.count)):
            yield Record(name, table.sequence(index))

    def __getitem__(self, key):
        if isinstance(key, str):
            if self._positions is None:
                self._positions = {}
                for index, name in enumerate(self._table.names):
                    self._positions.setdefault(name, index)
            if key not in self._positions:
                raise KeyError(key)
            index = self._positions[key]
        else:
            index = key.__index__()
            if index < 0:
                index += self._table.count
        return Record(self._table.names[index], self._table.sequence(index))

    def __contains__(self, name):
        return name in self.names

    def __repr__(self):
        return "<zentformats.Alignment %d %s sequences × %d columns%s>" % (
            len(self), self.type, self.length, ", with a tree" if self.tree else "")

    def to_biopython(self):
        """A ``Bio.Align.MultipleSeqAlignment`` of the same names and rows; the type becomes
        each record's ``molecule_type`` annotation. Needs Biopython."""
        from Bio.Align import MultipleSeqAlignment
        from Bio.Seq import Seq
        from Bio.SeqRecord import SeqRecord

        molecule = self.type
        records = [SeqRecord(Seq(row), id=name, name=name, description="",
                             annotations={"molecule_type": molecule})
                   for name, row in zip(self.names, self.sequences)]
        return MultipleSeqAlignment(records)


def from_biopython(alignment, type=None):
    """An Alignment of a ``Bio.Align.MultipleSeqAlignment``'s record ids and rows. The type is
    ``type`` if given, else the records' ``molecule_type`` when it is DNA, RNA or protein,
    else guessed from the residues."""
    records = list(alignment)
    if type is None and records:
        molecule = records[0].annotations.get("molecule_type")
        type = molecule if molecule in ("DNA", "RNA", "protein") else None
    return Alignment([record.id for record in records], [str(record.seq) for record in records],
                     type=type)


def _shown_name(file):
    name = getattr(file, "name", None)
    return os.fsdecode(name) if isinstance(name, (str, bytes)) else "<stream>"


def read(path_or_file, format=None):
    """Reads an alignment file as ``alnconv`` reads its input.

    path_or_file: a path (str, bytes or os.PathLike; "-" is not special), or a binary file
        object whose read() gives the whole file.
    format: the format's name, any that ``alnconv --from`` takes ("msa", "msf", "nex",
        "phy", "fasta", "phylip-relaxed" and the other names of the field such as "nexus",
        "phylip", "pearson"); None tells it by the extension of the name (``x.phy.gz`` by
        ``x.phy``), else by the first bytes.

    Compressed input (gzip and the other compressions alnconv reads) is read whatever its
    name. A file its format's reader refuses that the format's alternative reads (relaxed
    PHYLIP under a .phy name) is read as the alternative, with a FormatWarning saying so. The file is read with the interpreter's
    lock released, so threads read files in parallel.

    Returns an Alignment. Raises FormatError (a ValueError) when the reader refuses the file
    or no format can be told, its message the reader's chain of messages, innermost first,
    with the line it stopped at; OSError (FileNotFoundError, IsADirectoryError, ...) when
    the path cannot be looked at; ValueError for an unknown format name.
    """
    format = _format_name(format)
    if hasattr(path_or_file, "read"):
        data = path_or_file.read()
        if isinstance(data, str):
            raise TypeError("read() takes a binary file object, not a text one")
        table, outcome = _zentformats.read_bytes(bytes(data), _shown_name(path_or_file), format)
        _raise_failure(outcome, _shown_name(path_or_file))
    else:
        path = os.fsdecode(os.fspath(path_or_file))
        table, outcome = _zentformats.read_path(path, path, format)
        _raise_failure(outcome, path)
    for note in outcome[2]:
        warnings.warn(note, FormatWarning, stacklevel=2)
    return Alignment._of(table)


# The converter's advice names its options; the module's names its arguments.
_ARGUMENTS = [("(--replace-refused CHAR writes CHAR in its place)",
               "(replace_refused=CHAR writes CHAR in its place)"),
              ("(--keep-tree writes it)", "(keep_tree=True writes it)")]


def _as_arguments(message):
    for option, argument in _ARGUMENTS:
        message = message.replace(option, argument)
    return message


_PROGRAMS = ("iqtree", "raxml", "phyml", "mrbayes")
# The older NEXUS dialects, as alnconv's --nexus-dialect names them: the program each stands for.
_DIALECTS = {"standard": "iqtree", "mrbayes": "mrbayes"}


def _program(for_program, exact, nexus_dialect):
    """The program write() writes for, "" for every tree program; the choices refused as
    alnconv refuses its --for, --nexus-dialect and --exact together."""
    if for_program is not None and nexus_dialect is not None:
        raise ValueError("for_program and nexus_dialect exclude each other")
    if nexus_dialect is not None:
        if exact:
            raise ValueError("nexus_dialect and exact exclude each other")
        if nexus_dialect not in _DIALECTS:
            raise ValueError("unknown NEXUS dialect %r (standard or mrbayes)" % (nexus_dialect,))
        return _DIALECTS[nexus_dialect]
    if for_program is None:
        return ""
    if exact:
        raise ValueError("for_program and exact exclude each other")
    if for_program not in _PROGRAMS:
        raise ValueError("unknown program %r for for_program (iqtree, raxml, phyml or mrbayes)"
                         % (for_program,))
    return for_program


def write(alignment, path, format=None, *, for_program=None, exact=False, keep_tree=False,
          nexus_dialect=None, replace_refused=None):
    """Writes the alignment as ``alnconv`` writes its output, through a new file renamed over
    the target once every byte is in: a failed write leaves the old file as it was.

    By default the file is in the form every tree program that reads the format reads
    (IQ-TREE, RAxML, PhyML, MrBayes, Biopython), as alnconv writes it without options:
    NEXUS names as bare words MrBayes reads, residues in upper case, a tree's leaves named
    inline; PHYLIP names without blanks and no tree ahead of the data.

    path: str, bytes or os.PathLike.
    format: a format's name, any that ``alnconv --to`` takes; None tells it by the extension.
    for_program: "iqtree", "raxml", "phyml" or "mrbayes" writes what that program reads where
        the tree programs differ (``alnconv --for``): "phyml" NEXUS with FORMAT DATATYPE=
        only, each row on one line and no tree; "iqtree" NEXUS names quoted where NEXUS
        needs it. None: what they all read.
    exact: True writes the library's own layout, as the host's save writes it (``alnconv
        --exact``): names changed only where the format's reader needs it, residue case
        kept, trees as they were read. Refused with for_program or nexus_dialect.
    keep_tree: True writes a tree ahead of PHYLIP data (``alnconv --keep-tree``).
    nexus_dialect: the older name of for_program, as ``alnconv --nexus-dialect``: "mrbayes"
        is for_program="mrbayes", "standard" for_program="iqtree".
    replace_refused: one character written for each residue the target's readers refuse;
        None refuses the write instead.

    Every change the target's readers would otherwise read differently (a name cut, blanks
    written as '_', a duplicate made unique, residues replaced or upper-cased, a tree or
    character sets the format or the program cannot carry) is one FormatWarning, issued
    once the file is written. NEXUS writes the alignment's ``charsets`` and
    ``charpartitions`` as a SETS block after the data.

    Raises FormatError when a residue is refused or the alignment is empty (nothing is
    written), ValueError for a format that is unknown, cannot be told from the name or
    cannot be written, and for options alnconv refuses (an unknown program or dialect,
    exact with for_program), OSError when the file cannot be written, with the writer's
    messages (FileNotFoundError, NotADirectoryError, IsADirectoryError or PermissionError
    where the path tells why).
    """
    if not isinstance(alignment, Alignment):
        raise TypeError("write() takes a zentformats.Alignment; from_biopython() makes one")
    program = _program(for_program, exact, nexus_dialect)
    replacement = -1
    if replace_refused is not None:
        if not isinstance(replace_refused, str) or len(replace_refused) != 1 or \
                ord(replace_refused) > 0xFF:
            raise ValueError("replace_refused takes one character, not %r" % (replace_refused,))
        replacement = ord(replace_refused)
    path = os.fsdecode(os.fspath(path))
    failure, error, messages = _zentformats.write_path(
        alignment._table, path, _format_name(format), program, bool(exact), bool(keep_tree),
        replacement)
    if failure in (_NONE, _CONTENT):
        messages = [_as_arguments(m) for m in messages]
    _raise_failure((failure, error, messages), path)
    for message in messages:
        warnings.warn(message, FormatWarning, stacklevel=2)
