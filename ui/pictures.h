// The drawing area as a picture for a report: PNG as the window shows it,
// SVG as vectors drawn from the network so that it scales.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QWidget>

#include "model/network.h"

namespace ui {

// The area and its circles, without the tool bar, at the window's device pixel ratio.
QByteArray PngOf(QWidget* area);

// Paths (tree paths lime), labels as text, circles in stacking order.
QByteArray SvgOf(const model::Network& network, QSize size, const QFont& labelFont,
                 QColor background);

// Writes the picture the name's suffix asks for (".svg", else PNG) without
// leaving a partial file; throws model::Error as the network save does.
void ExportPicture(const QString& name, QWidget* area, const model::Network& network,
                   const QFont& labelFont, QColor background);

}  // namespace ui
