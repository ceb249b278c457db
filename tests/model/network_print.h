// Readable failure output for networks; gtest would otherwise dump their bytes.
#pragma once

#include <ostream>

#include "model/network.h"

namespace model {

// Both overloads turn model values into one line of text: each vertex as slot, id and position,
// then the pairs worth showing. The unary plus makes a slot print as a number even if its type is
// character-sized.
inline void PrintTo(const Pair& p, std::ostream* os) { *os << +p.a << "-" << +p.b; }

inline void PrintTo(const Network& network, std::ostream* os) {
  const int n = network.VertexCount();
  *os << n << " vertices:";
  for (int i = 1; i <= n; ++i) {
    const Slot a = static_cast<Slot>(i);
    const Position p = network.PositionOf(a);
    *os << " " << i << "#" << network.IdOf(a) << "(" << p.left << "," << p.top << ")";
  }
  for (int i = 2; i <= n; ++i) {
    for (int j = 1; j < i; ++j) {
      const Slot a = static_cast<Slot>(j), b = static_cast<Slot>(i);
      // A marked pair without a length still prints, as in "1-3=0*".
      if (network.Length(a, b) == 0 && !network.TreeMark(a, b)) continue;
      *os << " " << j << "-" << i << "=" << network.Length(a, b)
          << (network.TreeMark(a, b) ? "*" : "");
    }
  }
}

}  // namespace model
