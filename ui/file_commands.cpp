// Saving and loading the network file.
#include "model/network_file.h"
#include "ui/unit1.h"

namespace ui {

void TForm1::SaveButtonClick() {
  store.CompactVertices();
  const std::optional<QString> name = prompts_.SaveFileName(this, NetFileName);
  if (!name) return;
  NetFileName = *name;
  model::WriteNetworkFile(store, NetFileName.toStdString());
}

void TForm1::LoadButtonClick() {
  const std::optional<QString> name = prompts_.OpenFileName(this);
  if (!name) return;
  NetFileName = *name;
  // The whole file is read and checked before the window is cleared, so a
  // file that cannot be loaded costs the network being edited nothing.
  const model::NetworkData data =
      model::ParseNetwork(model::ReadFileText(NetFileName.toStdString()));
  ClearClick();
  model::PlaceNetwork(store, data, [this](int left, int top) {
    Circle* c = MakeVertexCircle();
    c->move(left, top);
    c->show();
    return c;
  });
  Invalidate();
}

}  // namespace ui
