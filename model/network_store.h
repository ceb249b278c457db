// The network being edited: which circle holds which slot, the path lengths
// and the marks of the last spanning tree, with the rules that keep the slot
// numbering dense and every circle's name in step with its slot.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace model {

using Slot = std::uint8_t;

inline constexpr int kMaxSlots = 99;

// What the store needs of a vertex circle; the window's circle control and
// the tests' plain objects both provide it.
class Circle {
 public:
  virtual ~Circle() = default;
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual std::string Name() const = 0;
  virtual void SetName(const std::string& name) = 0;
};

// "Shape" followed by the slot number: the name that ties a circle to its slot.
std::string ShapeName(int slot);

class NetworkStore {
 public:
  // Index 0 of every table is unused so that slots index directly.
  using LengthMatrix = std::array<std::array<std::int32_t, kMaxSlots + 1>, kMaxSlots + 1>;
  using MarkMatrix = std::array<std::array<std::uint8_t, kMaxSlots + 1>, kMaxSlots + 1>;

  std::array<Circle*, kMaxSlots + 1> Shapes{};
  Slot VertexCount = 0;
  LengthMatrix Lengths{};
  MarkMatrix TreeMarks{};

  // Destroys a circle the store lets go of; the window defers it, since the
  // circle may be the one whose press is being handled.
  std::function<void(Circle*)> destroyCircle = [](Circle*) {};
  // Asks for a repaint of the whole window; may do nothing.
  std::function<void()> invalidate = [] {};

  void ResetNetwork();
  Slot FindFreeSlot() const;
  // Returns the slot the circle took, or 0 when all 99 slots are in use, in
  // which case nothing is stored and the circle is not renamed.
  Slot AddVertex(Circle* circle);
  void DeleteVertex(Slot slot);
  void CompactVertices();
  void ClearTreeMarks();
  void FreeVertexCircles();

  // Looks up the slot of a circle by its name, as the tools do; 0 if none.
  Slot SlotOfName(const std::string& name) const;
};

}  // namespace model
