// A one-line text box as a screen reader reads it, its text one run of attributes.
#include "line_edit_accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

namespace {

// Presents a QLineEdit to assistive technology: the factory at the end makes one object for a box,
// and the queries below read that box afresh, keeping no copy of its text. Qt reaches the text and
// editing halves through interface_cast. Offsets are QString positions, the same as the box's
// cursor and selection use. The content checks share one test, an echo mode other than Normal, and
// edits go back through the box's setText.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    // Each cast yields the address of that base's own part of the object. With several bases these
    // addresses differ, so returning plain this as void* would hand the caller the wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (box()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        // Any mode but Normal counts as a password, NoEcho and PasswordEchoOnEdit included.
        state.passwordEdit = box()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text which) const override {
        QString text;
        // A four-character password reads as "****". With NoEcho even the length is withheld: the
        // text stays empty and the base class is asked instead.
        if (which == QAccessible::Value && box()->echoMode() == QLineEdit::Normal)
            text = box()->text();
        else if (which == QAccessible::Value && box()->echoMode() != QLineEdit::NoEcho)
            text = QString(box()->text().size(), QLatin1Char('*'));
        if (text.isEmpty())
            text = QAccessibleWidget::text(which);
        // The placeholder is only a fallback, used when the base class has no description to give.
        if (text.isEmpty() && which == QAccessible::Description)
            text = box()->placeholderText();
        return text;
    }

    void setText(QAccessible::Text which, const QString& text) override {
        if (which != QAccessible::Value) {
            QAccessibleWidget::setText(which, text);
            return;
        }
        // A copy, because validate may rewrite what it is given; the rewritten value is what the
        // box gets. Text judged Invalid or Intermediate leaves the box unchanged.
        QString value = text;
        int position = 0;
        if (box()->validator() == nullptr ||
            box()->validator()->validate(value, position) == QValidator::Acceptable)
            box()->setText(value);
    }

    // The text interface: what the box shows, where a password shows nothing.
    QString text(int startOffset, int endOffset) const override {
        // Reversed offsets must stop here: 5 to 4 would give mid a length of -1, which means
        // everything to the end.
        if (startOffset > endOffset || box()->echoMode() != QLineEdit::Normal)
            return {};
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(box()->text().size()); }

    // The whole text is one run, as in any box without formatting.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        // In "example.org", 11 characters, offset 3 gives the run 0 to 11. Offset 11, past the
        // last character, gives the empty run 11 to 11.
        const int count = characterCount();
        *startOffset = offset >= 0 && offset < count ? 0 : offset;
        *endOffset = offset >= 0 && offset < count ? count : offset;
        return {};
    }

    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }

    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // Both offsets are already 0 here; without a selection, selectionStart would give -1.
        if (selectionIndex != 0 || !box()->hasSelectedText())
            return;
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }
    // The box holds one selection at most, so adding one replaces the one there.
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            box()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        // QLineEdit wants a start and a length: offsets 2 to 5 become 2 and 3.
        if (selectionIndex == 0)
            box()->setSelection(startOffset, endOffset - startOffset);
    }

    // Where a character is drawn, on the screen: from the cursor's place,
    // which Qt reports with the box's scrolling.
    QRect characterRect(int offset) const override {
        // Empty past the end and for a password, which therefore reveals no character positions
        // either.
        const QString character = text(offset, offset + 1);
        if (character.isEmpty())
            return {};
        const QFontMetrics metrics(box()->font());
        const QString shown = box()->text();
        // Measuring from the cursor brings the scroll offset in. With the cursor's middle at 60,
        // 50 pixels of text before the cursor and 20 before the character, x is 60 + 20 - 50 = 30.
        const QRect cursor = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The cursor's rectangle has the cursor in its middle.
        const int x = cursor.x() + cursor.width() / 2 +
                      metrics.horizontalAdvance(shown.left(offset)) -
                      metrics.horizontalAdvance(shown.left(box()->cursorPosition()));
        const QRect place(x, cursor.y(), metrics.horizontalAdvance(character), metrics.height());
        return place.translated(box()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    // The box follows its cursor, so moving the cursor is the way to scroll. The start comes last:
    // the cursor stays there, and any selection is lost.
    void scrollToSubstring(int startIndex, int endIndex) override {
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }

    // Offset -2 is the cursor's; a password gives away nothing.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        // hidden must run first, as it also fills in the offsets; at then turns -2 into a real
        // position before Qt looks for the boundary.
        return hidden(startOffset, endOffset)
                   ? QString()
                   : QAccessibleTextInterface::textBeforeOffset(at(offset), boundaryType,
                                                                startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        return hidden(startOffset, endOffset)
                   ? QString()
                   : QAccessibleTextInterface::textAfterOffset(at(offset), boundaryType,
                                                               startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        return hidden(startOffset, endOffset)
                   ? QString()
                   : QAccessibleTextInterface::textAtOffset(at(offset), boundaryType, startOffset,
                                                            endOffset);
    }

    // The editable text interface, through the box's own text.
    void deleteText(int startOffset, int endOffset) override {
        // text() returns a copy, so the edit takes effect only through setText, which also moves
        // the cursor to the end and clears the undo history. The two edits below work the same
        // way.
        box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override {
        box()->setText(box()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    // The cast holds because the constructor accepts nothing but a QLineEdit.
    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
    int at(int offset) const { return offset == -2 ? cursorPosition() : offset; }
    // When true, both offsets are set to -1 and the caller must return an empty string.
    bool hidden(int* startOffset, int* endOffset) const {
        if (box()->echoMode() == QLineEdit::Normal)
            return false;
        *startOffset = *endOffset = -1;
        return true;
    }
};

} // namespace

namespace nelvane {

// Qt asks again with each base class name until a factory answers, so a subclass of QLineEdit can
// arrive here under this name as well. Null leaves the object to Qt's other factories.
QAccessibleInterface* lineEditAccessible(const QString& className, QObject* object) {
    // A spin box's own box is read through the spin box, as Qt has it.
    if (className == QLatin1String("QLineEdit") && object->isWidgetType() &&
        object->objectName() != QLatin1String("qt_spinbox_lineedit"))
        return new LineEditAccessible(static_cast<QLineEdit*>(object));
    return nullptr;
}

} // namespace nelvane
