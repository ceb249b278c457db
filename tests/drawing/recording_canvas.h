// A canvas that writes down every call, for checking what was drawn and in which order.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/canvas.h"

namespace drawing::testing {

class RecordingCanvas : public Canvas {
 public:
  std::vector<std::string> calls;

  void MoveTo(std::int64_t x, std::int64_t y) override { Record("MoveTo", x, y); }
  void LineTo(std::int64_t x, std::int64_t y) override { Record("LineTo", x, y); }
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override {
    std::ostringstream s;
    s << "TextOut " << x << "," << y << " " << text;
    calls.push_back(s.str());
  }
  void SetPenColor(Color c) override {
    calls.push_back(c == kLime ? "Pen lime" : c == kBlack ? "Pen black" : "Pen other");
  }

 private:
  void Record(const char* op, std::int64_t x, std::int64_t y) {
    std::ostringstream s;
    s << op << " " << x << "," << y;
    calls.push_back(s.str());
  }
};

}  // namespace drawing::testing
