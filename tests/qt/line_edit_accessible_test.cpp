// The host box's accessible interface, read as the AT-SPI bridge reads it:
// its text one run of attributes, and the rest as Qt's own line edit gives.
#include "line_edit_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// The interface belongs to Qt's accessibility cache, which drops it when the box is destroyed:
// callers must not delete it, nor use it after their box is gone.
QAccessibleInterface* accessibleOf(QLineEdit& box) {
    // The static runs the install once for the whole process, on the first call. installFactory
    // returns nothing, so the comma gives the variable its value. It has to come before the query:
    // Qt keeps the interface it first made for an object, and a factory installed later would not
    // replace it.
    static const bool installed = (QAccessible::installFactory(nelvane::lineEditAccessible), true);
    static_cast<void>(installed);
    return QAccessible::queryAccessibleInterface(&box);
}

} // namespace

class LineEditAccessibleTest : public QObject {
    Q_OBJECT

private slots:
    // Each offset of the text lies in one run from its start to its end;
    // past the end there is none.
    void textIsOneRun_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        // The end is exclusive: "example.org" has 11 characters, so its run goes from 0 to 11.
        QTest::newRow("first character") << "example.org" << 0 << 0 << 11;
        QTest::newRow("a middle one") << "example.org" << 5 << 0 << 11;
        QTest::newRow("the last one") << "example.org" << 10 << 0 << 11;
        // Offset 11 is one after the last character, at index 10, so the run is empty and starts
        // where it ends.
        QTest::newRow("past the end") << "example.org" << 11 << 11 << 11;
        QTest::newRow("empty") << "" << 0 << 0 << 0;
    }
    void textIsOneRun() {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QLineEdit box(text);
        QAccessibleTextInterface* textOf = accessibleOf(box)->textInterface();
        QVERIFY(textOf != nullptr);
        // No row expects -1, so a call that leaves its outputs unwritten fails.
        int start = -1;
        int end = -1;
        QCOMPARE(textOf->attributes(offset, &start, &end), QString());
        QTEST(start, "start");
        QTEST(end, "end");
    }

    void readsAsAnEditableTextBox() {
        QLineEdit box("example.org");
        QAccessibleInterface* accessible = accessibleOf(box);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QVERIFY(accessible->state().editable);
        QVERIFY(accessible->state().selectableText);
        QVERIFY(!accessible->state().passwordEdit);
        QCOMPARE(accessible->text(QAccessible::Value), QString("example.org"));
        QAccessibleTextInterface* text = accessible->textInterface();
        QCOMPARE(text->characterCount(), 11);
        QCOMPARE(text->text(0, 7), QString("example"));
        int start = 0;
        int end = 0;
        QCOMPARE(text->textAtOffset(3, QAccessible::LineBoundary, &start, &end),
                 QString("example.org"));
        // The interface obtained before the change is asked again, so its state must follow the
        // box and not stay as it was at creation.
        box.setReadOnly(true);
        QVERIFY(accessible->state().readOnly);
        QVERIFY(!accessible->state().editable);
    }

    void passwordGivesNothingAway() {
        QLineEdit box("secret");
        box.setEchoMode(QLineEdit::Password);
        QAccessibleInterface* accessible = accessibleOf(box);
        QVERIFY(accessible->state().passwordEdit);
        // The value gives away the length alone: six characters, six asterisks. The text interface
        // below gives not even that.
        QCOMPARE(accessible->text(QAccessible::Value), QString("******"));
        QCOMPARE(accessible->textInterface()->text(0, 6), QString());
        int start = 0;
        int end = 0;
        QCOMPARE(
            accessible->textInterface()->textAtOffset(0, QAccessible::WordBoundary, &start, &end),
            QString());
        // It was 0 before the call, so the -1 was written by the call to say there is no such
        // word.
        QCOMPARE(start, -1);
    }

    void cursorAndSelectionAreTheBoxs() {
        QLineEdit box("example.org");
        QAccessibleTextInterface* text = accessibleOf(box)->textInterface();
        text->setCursorPosition(4);
        QCOMPARE(box.cursorPosition(), 4);
        QCOMPARE(text->cursorPosition(), 4);
        QCOMPARE(text->selectionCount(), 0);
        // The first argument is the selection's index, and a line edit has at most one. Offsets 2
        // to 5 leave out 5, so characters 2, 3 and 4 give "amp".
        text->setSelection(0, 2, 5);
        QCOMPARE(box.selectedText(), QString("amp"));
        QCOMPARE(text->selectionCount(), 1);
        int start = 0;
        int end = 0;
        text->selection(0, &start, &end);
        QCOMPARE(start, 2);
        QCOMPARE(end, 5);
        text->removeSelection(0);
        QVERIFY(!box.hasSelectedText());
    }

    void editsTheBoxsText() {
        QLineEdit box("example.org");
        QAccessibleEditableTextInterface* edit = accessibleOf(box)->editableTextInterface();
        QVERIFY(edit != nullptr);
        edit->insertText(0, "www.");
        QCOMPARE(box.text(), QString("www.example.org"));
        edit->replaceText(4, 11, "sample");
        QCOMPARE(box.text(), QString("www.sample.org"));
        edit->deleteText(0, 4);
        QCOMPARE(box.text(), QString("sample.org"));
    }

    // On the screen the characters follow one another, and a point on one
    // finds it again.
    void charactersArePlacedOnTheScreen() {
        QLineEdit box("example.org");
        box.resize(200, box.sizeHint().height());
        box.show();
        // Character rectangles are in screen coordinates, so the box must be on screen before they
        // are read.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QAccessibleTextInterface* text = accessibleOf(box)->textInterface();
        const QRect first = text->characterRect(0);
        const QRect second = text->characterRect(1);
        QVERIFY(!first.isEmpty());
        // QRect::right() is the last column inside the rectangle, so the two may share one column:
        // a first character at left 10, 6 wide, has right 15, and a second starting at 15 passes.
        QVERIFY2(second.left() >= first.right(), "the second character is not after the first");
        const QRect onScreen = box.rect().translated(box.mapToGlobal(QPoint(0, 0)));
        QVERIFY2(onScreen.contains(first),
                 qPrintable(QString("the first character at %1,%2 %3x%4, the box at %5,%6 %7x%8")
                                .arg(first.x())
                                .arg(first.y())
                                .arg(first.width())
                                .arg(first.height())
                                .arg(onScreen.x())
                                .arg(onScreen.y())
                                .arg(onScreen.width())
                                .arg(onScreen.height())));
        // One pixel in from the corner, so the point is inside character 4 and not on its border
        // with character 3.
        QCOMPARE(text->offsetAtPoint(text->characterRect(4).topLeft() + QPoint(1, 1)), 4);
        QCOMPARE(text->characterRect(11), QRect());
    }
};

QTEST_MAIN(LineEditAccessibleTest)

#include "line_edit_accessible_test.moc"
