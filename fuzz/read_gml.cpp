// Any bytes either read as GML or are refused; see CheckForeignReader.
#include "formats/gml.h"
#include "fuzz/foreign_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::CheckForeignReader(formats::ParseGml, formats::FormatGml, data, size);
  return 0;
}
