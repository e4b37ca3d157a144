#pragma once
// Deterministic database files for the open benchmark: the same size always gives the same
// bytes. Each file is one FlexRay network (one cluster on channels A and B, a few ECUs) with as
// many frames, PDUs, signals and codings as it takes to reach the size, laid out so that every
// reading step of its reader has elements to read.

#include <cstddef>
#include <string>

namespace ovra::bench {

/// A FIBEX 3.1 document of about `bytes` bytes (never below one frame's worth).
std::string FibexBenchFile(size_t bytes);

/// An ARXML 4.2 document of about `bytes` bytes (never below one frame's worth).
std::string ArxmlBenchFile(size_t bytes);

/// The number of frames that brings `document(frames)` closest to `bytes` from below; measured
/// on two small documents, so the document's size must grow linearly with its frames.
int FramesForSize(size_t bytes, std::string (*document)(int frames));

}  // namespace ovra::bench
