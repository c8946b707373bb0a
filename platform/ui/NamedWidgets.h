#pragma once

#include <QKeySequence>
#include <QRect>
#include <QString>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QWidget;

namespace ui {

class SpeedButton;

// Every control carries its name as objectName; these make the common ones named from the start.

QLabel* namedLabel(QWidget* parent, const QString& name, const QString& caption);
QLabel* namedLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);
// The heading line of a window: bold, a quarter larger than the window's font.
QLabel* namedHeading(QWidget* parent, const QString& name, const QString& caption);

SpeedButton* namedSpeedButton(QWidget* parent, const QString& name, const QString& caption,
                              const QString& hint = {});
SpeedButton* namedSpeedButton(QWidget* parent, const QString& name, const QString& caption,
                              const QRect& geometry, const QString& hint = {});

// The shortcut works only inside the window that holds the menu, so two windows may use the same key.
QAction* namedMenuAction(QMenu* menu, const QString& name, const QString& caption,
                         const QKeySequence& shortcut = {});

// A maxLength of 0 keeps the edit's own limit.
QLineEdit* namedLineEdit(QWidget* parent, const QString& name, int maxLength = 0);

QCheckBox* namedCheckBox(QWidget* parent, const QString& name, const QString& caption);

} // namespace ui
