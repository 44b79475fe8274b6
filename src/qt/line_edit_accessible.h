// A one-line text box as a screen reader reads it, its text one run of attributes.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace nelvane {

// The accessibility factory for QLineEdit: what Qt's own interface offers, but
// with the box's text one run of (no) attributes. Qt 6.4 gives each character
// a run that ends where it starts, and Orca 43, which joins the runs to speak
// the text, then drops the last character ("example.or"). Qt owns what it makes.
QAccessibleInterface* lineEditAccessible(const QString& className, QObject* object);

} // namespace nelvane
