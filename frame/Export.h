#ifndef ZENT_FRAME_EXPORT_H
#define ZENT_FRAME_EXPORT_H

/// @file
/// What every exported model source promises; included by each of their headers.
///
/// @page contract The model sources' contract
///
/// The library exports one `Vorn::ModelSource` per format (`Zent::MMSAModelSource`,
/// `Zent::MSFModelSource`, `Zent::NexusModelSource`, `Zent::PHYModelSource`), the version
/// (frame/Version.h) and a clean-up hook for signal handlers (frame/UnfinishedSaves.h).
/// Nothing is registered when the library is loaded: the host constructs the sources itself.
/// A source holds no state; copies are interchangeable.
///
/// @section failures Failures
/// No exception leaves any exported member, whatever the input, the host model or the
/// memory left: `handles` answers false, `getType` "", `getSupportedFormats` an empty list
/// (out of memory only), and `retrieve` and `save` return false with a chain of messages.
/// A chain is sent to the `cmn::OpContext` the caller passes (none when it passes null): each
/// message through `error()` followed by `fail(true)`, innermost first, the last one naming
/// the file ("... URL: " and the path as given). A failure the library did not foresee (a
/// host model that throws, `std::bad_alloc`) is the exception's text ("Not enough memory"
/// for `std::bad_alloc`, "Unknown error" when it has none) followed by "Failed to read data
/// for URL: " or "Failed to write URL: " and the path.
///
/// @section reads Reads
/// A failed read leaves the model as it was (for MSF, what a host model itself took before
/// it threw stays); a successful one sends no message and installs one complete alignment.
/// Memory is bounded by the input's size, and input without a size (pipes, devices) by
/// fixed caps; README.md, "Reliability", gives the figures.
///
/// @section writes Writes
/// A save writes a new file beside the target (`.NAME.` and 16 hex digits) and renames it
/// over the target once every byte is in: a save that returns false, or that a signal ends
/// (see frame/UnfinishedSaves.h), leaves the target byte for byte as it was. Devices, pipes,
/// descriptor paths and files whose folder takes no new file are written in place; so is a
/// file that may be written but not replaced (another user's, in a sticky folder), once the
/// new file is complete.
///
/// @section threads Thread safety
/// Separate sources and separate models may be used in separate threads at the same time,
/// for reading and writing alike (tested under ThreadSanitizer). One model or one
/// `cmn::OpContext` must not be used by two threads at once, and one source shared by several
/// threads is not promised. Two threads saving to the same path at the same time each write a
/// whole file, and the later rename wins. formatsVersion() and removeUnfinishedSaves() may be
/// called from any thread. The library starts no thread and installs no signal handler.

/// The library is built with hidden visibility; only what is marked so is exported.
#define ZENT_API __attribute__((visibility("default")))

#endif
