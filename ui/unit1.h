// The main window: tool bar, clock, drawing surface, and the handlers that
// edit the network it owns.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <cstdint>

#include "model/network_store.h"
#include "platform/prompts.h"
#include "platform/surface_canvas.h"
#include "platform/surface_widget.h"
#include "platform/vertex_circle.h"

namespace ui {

class TForm2;

inline constexpr int kClientWidth = 679;
inline constexpr int kClientHeight = 462;
inline const QString kNoTreeMessage =
    QStringLiteral("В данном графе нельзя построить остовное дерево!");
inline const QString kFullMessage =
    QStringLiteral("Достигнуто наибольшее число вершин (99): новую вершину добавить нельзя.");

class TForm1 : public QWidget {
 public:
  using Circle = platform::VertexCircle;

  explicit TForm1(platform::Prompts& prompts);
  ~TForm1() override;

  // The path length dialog, made after this window and reused for every path.
  void SetForm2(TForm2* form2) { Form2 = form2; }

  // Components.
  QFrame* ToolBar1;
  QToolButton *New, *Per, *Del, *Put;
  QToolButton *OstTree, *Obnov, *SaveButton, *LoadButton, *Clear;
  QWidget *ToolButton1, *ToolButton2, *ToolButton3, *ToolButton4, *ToolButton5;
  QLabel* Clock;
  QTimer* Timer1;
  platform::SurfaceWidget* Surface;
  TForm2* Form2 = nullptr;

  QString PathLengthText;
  // The network file last chosen in a file dialog.
  QString NetFileName;

  // The network and the editing state.
  model::NetworkStore store;
  platform::SurfaceCanvas canvas;

  QPointer<Circle> CurrentShape;
  model::Slot CurrentIndex = 0;
  QPointer<Circle> NewShape;
  int LastX = 0, LastY = 0;
  std::uint8_t Dragging = 0;
  QPointer<Circle> DragShape;
  int DragStartX = 0, DragStartY = 0;
  int DragOffsetX = 0, DragOffsetY = 0;

  std::uint8_t ClickCount = 0;
  QPointer<Circle> PathStartShape;
  model::Slot PathStartIndex = 0, PathEndIndex = 0;
  int RubberX1 = 0, RubberY1 = 0, RubberX2 = 0, RubberY2 = 0;

  // Handlers.
  void FormClick();
  void FormCreate();
  void FormMouseMove(int x, int y);
  void ClearClick();
  void Form1Paint();
  void FormDestroy();
  void Timer1Timer();
  void OstTreeClick();
  void ObnovClick();
  void SaveButtonClick();
  void LoadButtonClick();
  void ShapeMouseDown(Circle* sender, Qt::MouseButton button, int x, int y);
  void ShapeMouseMove(Circle* sender, int x, int y);
  void ShapeMouseUp(Circle* sender, Qt::MouseButton button, int x, int y);
  void DrawPath(const Circle& first, const Circle& second, std::int32_t length);

  // Asks for a repaint of the whole drawing surface; it happens before the
  // surface is next shown or read.
  void Invalidate();
  // The surface as it stands once any pending repaint is done.
  const QImage& SurfaceImage();
  QColor WindowColor() const;

  platform::Prompts& prompts() { return prompts_; }

 private:
  void BuildToolBar();
  void ArmClock();
  void RepaintIfPending();
  // A circle that follows drags and drops (the ghost); a vertex circle also
  // takes presses.
  Circle* MakeCircle();
  Circle* MakeVertexCircle();
  void DestroyCircle(model::Circle* circle);
  void EndDrag();
  void PathPress();
  void CancelPathGesture();
  // Runs a handler at the event loop's edge: an error it raises is shown.
  void Guarded(const std::function<void()>& handler);

  platform::Prompts& prompts_;
  bool repaintPending_ = false;
  bool repainting_ = false;
};

}  // namespace ui
