/*
 * Keeps circles, lengths and marks in parallel tables that share VertexCount as their bound. A
 * null entry in Shapes within that bound is a hole: AddVertex fills the lowest one before it
 * extends the range, and DeleteVertex makes one and has CompactVertices close it. Circles are
 * released through destroyCircle, not deleted here.
 */
#include "model/network_store.h"

namespace model {

std::string ShapeName(int slot) { return "Shape" + std::to_string(slot); }

// Shapes is left alone. With the count at 0 FreeVertexCircles visits no slot, so it has to run
// before this.
void NetworkStore::ResetNetwork() {
  VertexCount = 0;
  Lengths = {};
  TreeMarks = {};
}

Slot NetworkStore::FindFreeSlot() const {
  for (int i = 1; i <= VertexCount; ++i) {
    if (Shapes[i] == nullptr) return static_cast<Slot>(i);
  }
  return 0;
}

Slot NetworkStore::AddVertex(Circle* circle) {
  if (VertexCount > 0) {
    const Slot free = FindFreeSlot();
    if (free > 0) {
      circle->SetName(ShapeName(free));
      Shapes[free] = circle;
      return free;
    }
  }
  if (VertexCount >= kMaxSlots) return 0;
  ++VertexCount;
  circle->SetName(ShapeName(VertexCount));
  Shapes[VertexCount] = circle;
  return VertexCount;
}

void NetworkStore::DeleteVertex(Slot slot) {
  // Marks are cleared over the old count, and compaction does not move them.
  ClearTreeMarks();
  invalidate();
  if (Shapes[slot] != nullptr) destroyCircle(Shapes[slot]);
  Shapes[slot] = nullptr;
  for (int k = 1; k <= VertexCount; ++k) {
    Lengths[k][slot] = 0;
    Lengths[slot][k] = 0;
  }
  CompactVertices();
  invalidate();
}

void NetworkStore::CompactVertices() {
  for (;;) {
    const Slot hole = FindFreeSlot();
    if (hole == 0) break;
    int top = VertexCount;
    while (top >= 1 && Shapes[top] == nullptr) --top;
    // No circle lies above the hole, so the count just shrinks: deleting slot 5 of 5 gives top 4,
    // and with no circles left top is 0.
    if (top < hole) {
      VertexCount = static_cast<Slot>(top);
      break;
    }
    Shapes[hole] = Shapes[top];
    Shapes[hole]->SetName(ShapeName(hole));
    Shapes[top] = nullptr;
    // The order of the copies matters only for cells of a diagonal that a
    // file brought in; it is kept so such values are dropped, not moved.
    for (int k = 1; k <= VertexCount; ++k) {
      if (k == top) continue;
      Lengths[k][hole] = Lengths[k][top];
      Lengths[k][top] = 0;
      Lengths[hole][k] = Lengths[top][k];
      Lengths[top][k] = 0;
    }
    // The loop skipped k == top, so this cell is still to be cleared.
    Lengths[top][top] = 0;
    VertexCount = static_cast<Slot>(top - 1);
    invalidate();
  }
  invalidate();
}

void NetworkStore::ClearTreeMarks() {
  for (int i = 1; i <= VertexCount; ++i) {
    for (int j = 1; j <= VertexCount; ++j) TreeMarks[i][j] = 0;
  }
}

void NetworkStore::FreeVertexCircles() {
  for (int i = 1; i <= VertexCount; ++i) {
    if (Shapes[i] != nullptr) destroyCircle(Shapes[i]);
    // The slot keeps its number but no longer points at a dead circle.
    Shapes[i] = nullptr;
  }
}

Slot NetworkStore::SlotOfName(const std::string& name) const {
  Slot found = 0;
  for (int i = 1; i <= VertexCount; ++i) {
    // The search runs on after a match, so the highest slot wins if names repeat.
    if (Shapes[i] != nullptr && Shapes[i]->Name() == name) found = static_cast<Slot>(i);
  }
  return found;
}

}  // namespace model
