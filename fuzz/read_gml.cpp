// Any bytes either read as GML or are refused; see CheckForeignReader.
#include "fuzz/foreign_reader.h"
#include "model/gml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::CheckForeignReader(model::ParseGml, model::FormatGml, data, size);
  return 0;
}
