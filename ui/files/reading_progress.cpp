#include "ui/files/reading_progress.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QProgressBar>
#include <QVBoxLayout>

#include "ui/texts.h"

namespace ui {

namespace {
// Wide enough for a usual path; a longer one loses its middle.
constexpr int kNameWidth = 360;
}  // namespace

ReadingProgress::ReadingProgress(QWidget* window) : QDialog(window) {
  setObjectName("ReadingProgress");
  setWindowTitle(texts::kReadingCaption);
  setModal(false);
  // Only the main window's close ends the program.
  setAttribute(Qt::WA_QuitOnClose, false);

  auto* layout = new QVBoxLayout(this);
  auto* what = new QLabel(texts::kReadingFile, this);
  layout->addWidget(what);
  name_ = new QLabel(this);
  name_->setObjectName("ReadingName");
  name_->setTextFormat(Qt::PlainText);
  name_->setMinimumWidth(kNameWidth);
  layout->addWidget(name_);
  auto* bar = new QProgressBar(this);
  // No share of a read is known: the bar only shows that it goes on.
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  layout->addWidget(bar);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* cancel = buttons->addButton(texts::kCancel, QDialogButtonBox::RejectRole);
  cancel->setObjectName("CancelReading");
  cancel->setDefault(true);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Escape and the close box reject too.
  connect(this, &QDialog::rejected, this, &ReadingProgress::cancelled);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The main window's keys, Ctrl+Q among them, work here as they do there.
  addActions(window->actions());
}

void ReadingProgress::ShowFor(const FileName& name) {
  const QString shown = texts::FileNameShown(name.Bytes());
  name_->setText(QFontMetrics(name_->font()).elidedText(shown, Qt::ElideMiddle, kNameWidth));
  name_->setToolTip(shown);
  show();
  raise();
}

}  // namespace ui
