// The shared library's code all comes from the internal static library; this file only gives
// the target a source of its own.
