#pragma once
#include <QList>
#include <QString>

class QObject;
class QWidget;

// The class names of the toolkit the system was written for (TFORM,
// TGROUPBOX, TEDIT ...), given to Qt widgets by one mapping of Qt classes.
// A widget can state its own with the dynamic property "ClassName" (e.g. a
// grid of a host that stands for TDBGridEh).
namespace ui {

// The name, upper-cased, for the widget's own class (the nearest mapped
// base class of it); "TWINCONTROL" when none is mapped.
QString ControlClassName(const QWidget *widget);

// True when the control has the input-method property ImeName: its
// dynamic property, or a class that takes typed input (edit boxes, memos,
// combo boxes, date pickers, spin edits, check and radio boxes, grids).
bool HasImeName(const QWidget *widget);

// The controls a container holds, in index order: a tab widget's pages,
// a scroll area's inner widget, otherwise the direct child widgets.
QList<QWidget *> ChildControls(QWidget *container);

// A control's hint: its "Hint" property when it has one, else its tool tip.
QString Hint(const QObject *control);

// The nested option objects of data-aware editors: a child QObject named
// "Properties" (editor options) or "DataBinding" (the bound field).
QObject *NestedObject(QObject *control, const char *name);

} // namespace ui
