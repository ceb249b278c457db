// Any bytes either read as GraphML or are refused; see CheckForeignReader.
// expat is a system library, not instrumented: the coverage is our reader's.
#include "formats/graphml.h"
#include "fuzz/foreign_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::CheckForeignReader(formats::ParseGraphml, formats::FormatGraphml, data, size);
  return 0;
}
