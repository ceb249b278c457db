// A canvas that writes down every call, for checking what was drawn and in which order.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "drawing/canvas.h"

namespace drawing::testing {

class RecordingCanvas : public Canvas {
 public:
  std::vector<std::string> calls;

  void MoveTo(int x, int y) override { Record("MoveTo", x, y); }
  void LineTo(int x, int y) override { Record("LineTo", x, y); }
  void TextOut(int x, int y, const std::string& text) override {
    std::ostringstream s;
    s << "TextOut " << x << "," << y << " " << text;
    calls.push_back(s.str());
  }
  void SetPenColor(Color c) override {
    calls.push_back(c == kLime ? "Pen lime" : c == kBlack ? "Pen black" : "Pen other");
  }

 private:
  void Record(const char* op, int x, int y) {
    std::ostringstream s;
    s << op << " " << x << "," << y;
    calls.push_back(s.str());
  }
};

}  // namespace drawing::testing
