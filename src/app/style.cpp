#include "app/style.h"

#include <QStringList>

#include <cmath>

namespace {
// Widgets pick their look through the accessible names and descriptions these rules select
// on. The last rule matches nothing; it keeps every placeholder in the text.
const char *const Template =
    R"qss(QWidget { font: %8pt "%7"; })qss"
    R"qss(QWidget#workWidget {   background: %1; })qss"
    R"qss(QWidget[accessibleName="widgetFilter"] { background: #6655ff7f;})qss"
    R"qss(QWidget[accessibleName="widgetParam"] { background: #66ffff7f;})qss"
    R"qss(QWidget[accessibleName="widgetInitial"] { background: #66aaffff;})qss"
    R"qss(QWidget[accessibleName="widgetCopy"] { background: #66ff9395;})qss"
    R"qss(QWidget[accessibleName="widgetSource"] { background: #66bcd8c0;})qss"
    R"qss(QWidget[accessibleName="widgetResult"] { background: #66d8bfd8;})qss"
    R"qss(QWidget[accessibleName="widgetGroup"] { background: #668bbcff;})qss"
    R"qss(QWidget[accessibleName="widgetTotal"] { background: #66ff75df;})qss"
    R"qss(QWidget[accessibleName="widgetChild"] { background: #66ffbf9e;})qss"
    R"qss(QWidget[accessibleName="transparent"], QScrollArea[accessibleName="transparent"], )qss"
    R"qss(QStackWidget[accessibleName="transparent"] {  background: transparent;  })qss"
    R"qss(QLineEdit, QSpinBox, QDoubleSpinBox, QPushButton, QComboBox, QLabel, QDateEdit, )qss"
    R"qss(QTimeEdit, QMenu::separator {   height: %2px;   })qss"
    R"qss(QLabel#sep {   max-height: 1px;   margin-top: %10px; margin-bottom: %10px;   )qss"
    R"qss(border-image: url(:/tool/img/tool/sep.png) 0 0 0 0 stretch stretch;  })qss"
    R"qss(QLabel#sep_bold {   max-height: 4px;   margin-top: %10px; margin-bottom: %10px;   )qss"
    R"qss(border-image: url(:/tool/img/tool/sep_bold.png) 0 0 0 0 stretch stretch;  })qss"
    R"qss(QTabBar::tab {  height: %3px;   })qss"
    R"qss(QListView[accessibleName="list"]::item {  height: %4px; })qss"
    R"qss(QMenu, QLineEdit, QToolButton, QPushButton, QComboBox, QSpinBox, QDoubleSpinBox, )qss"
    R"qss(QDateEdit, QTimeEdit, QToolBox::tab, QPlainTextEdit, QTextEdit, QTabWidget::pane, )qss"
    R"qss(QListView, QTableView, QScrollBar::handle:vertical, QScrollBar::handle:horizontal {  )qss"
    R"qss(border-radius: 3px; })qss"
    R"qss(QLineEdit, QToolButton, QPushButton, QComboBox, QSpinBox, QDoubleSpinBox, QDateEdit, )qss"
    R"qss(QTimeEdit, QToolBox::tab, QPlainTextEdit, QTextEdit, QScrollBar::handle:vertical, )qss"
    R"qss(QScrollBar::handle:horizontal {  border: 1px solid #66666666; })qss"
    R"qss(QListView[accessibleName="list"]::item {  border-left: 1px solid #66666666;   )qss"
    R"qss(border-right: 1px solid #66666666; })qss"
    R"qss(QListView::item:first {  border-top: 1px solid #66666666; })qss"
    R"qss(QListView::item:last {  border-bottom: 1px solid #66666666; })qss"
    R"qss(QTabBar::tab, QTabWidget::pane, QToolButton[accessibleName="menu"] {  border: 1px solid )qss"
    R"qss(#55333333; })qss"
    R"qss(QToolButton, QPushButton, QLineEdit:read-only, QLineEdit:disabled, QSpinBox:disabled, )qss"
    R"qss(QDoubleSpinBox:disabled, QPlainTextEdit[readOnly="true"], QTextEdit[readOnly="true"], )qss"
    R"qss(QPlainTextEdit:disabled, QTextEdit:disabled, QComboBox:disabled, )qss"
    R"qss(QListView[accessibleName="list"]::item, QTabBar::tab:selected, QTabWidget::pane, )qss"
    R"qss(QSpinBox[readOnly="true"], QDoubleSpinBox[readOnly="true"] {  background: #66ffffff;  })qss"
    R"qss(QPlainTextEdit:disabled, QTextEdit:disabled {  color: #7f7f7f;   })qss"
    R"qss(QLineEdit, QToolBox::tab:selected, QComboBox, QDateEdit, QDateEdit::drop-down:pressed, )qss"
    R"qss(QTimeEdit, QMenu::item:pressed,  QToolButton:checked, QPushButton:checked {  )qss"
    R"qss(background: white;   })qss"
    R"qss(QToolButton:pressed, QPushButton:pressed {  background: white;   })qss"
    R"qss(QPushButton[checkable="true"]:!checked {  border-color: #99333333;  color: black; })qss"
    R"qss(QPushButton:checked {  background: %1;  border-color: #dd333333;  color: black; })qss"
    R"qss(QPushButton[checkable="true"]:!checked:disabled {  background: transparent;  )qss"
    R"qss(border-color: #66666666;  color: #7f7f7f; })qss"
    R"qss(QLineEdit, QDateEdit, QTimeEdit {   padding: 0px %12px 0px %12px;   })qss"
    R"qss(QSpinBox, QDoubleSpinBox {  padding: 0px %10px 0px %10px;   })qss"
    R"qss(QPushButton, QComboBox {  padding: 0px %14px 0px %14px;   })qss"
    R"qss(QListView[accessibleName="list"]::item {  padding: 0px %10px 0px %10px; })qss"
    R"qss(QTabBar::tab {  padding: 0px %10px 0px %12px;  margin-left: 1px;     margin-right: 1px; )qss"
    R"qss(  })qss"
    R"qss(QSpinBox:disabled, QDoubleSpinBox:disabled, QPushButton:disabled, QComboBox:disabled, )qss"
    R"qss(QLabel:disabled {  color: #7f7f7f;   })qss"
    R"qss(QDoubleSpinBox::up-button, QSpinBox::up-button, QDoubleSpinBox::down-button, )qss"
    R"qss(QSpinBox::down-button {width: 0px; border: none;})qss"
    R"qss(QDateEdit::drop-down {  background: %19;  width: %3px;   border-left: 1px solid )qss"
    R"qss(#66666666;   padding: 0px %14px 0px %14px;   })qss"
    R"qss(QDateEdit::down-arrow {  image: url(:/tool/img/tool/down.png);  width: %5px; height: )qss"
    R"qss(%5px;  })qss"
    R"qss(QDateEdit::down-arrow:disabled {  image: url(:/btn/img/btn/down_dis.png);  })qss"
    R"qss(QDateEdit QAbstractItemView {  selection-background-color: white;   background: %19;   })qss"
    R"qss(QCalendarWidget QWidget#qt_calendar_navigationbar {  background: %19; })qss"
    R"qss(QCalendarWidget QAbstractButton {  min-width: %3px; color: black; border: 1px solid )qss"
    R"qss(#66666666;   background: %19; border-radius: 1px; border-bottom: none; })qss"
    R"qss(#qt_calendar_prevmonth {  qproperty-iconSize: %5px %5px;   )qss"
    R"qss(qproperty-icon:url(:/tool/img/tool/left.png);})qss"
    R"qss(#qt_calendar_nextmonth {  qproperty-iconSize: %5px %5px;   )qss"
    R"qss(qproperty-icon:url(:/tool/img/tool/right.png);})qss"
    R"qss(#qt_calendar_yearbutton {  padding-left: 2px;   color: black; })qss"
    R"qss(QCalendarWidget QAbstractButton:pressed {   background: white;   })qss"
    R"qss(QCalendarWidget QAbstractItemView {   background-color: %19;   )qss"
    R"qss(selection-background-color: white;   selection-color: black;   })qss"
    R"qss(QCalendarWidget QAbstractItemView:disabled {   color: #7f7f7f;   })qss"
    R"qss(QWidget#qt_calendar_navigationbar QToolButton[popupMode="2"] {   padding-right: 10px;   )qss"
    R"qss(})qss"
    R"qss(QTimeEdit::up-button, QTimeEdit::down-button {  width: 0px;   border: none;})qss"
    R"qss(QToolButton[accessibleDescription="menuArrow"] {  padding-right: %5px;   })qss"
    R"qss(  QPushButton {  min-width: %2px;   qproperty-iconSize: %5px %5px;  })qss"
    R"qss(QPushButton[accessibleName="first"], QDateEdit, QTimeEdit {  border-right: none;   )qss"
    R"qss(border-top-right-radius: 1px; border-bottom-right-radius: 1px; })qss"
    R"qss(QPushButton[accessibleName="mid"] {  border-right: none;   border-radius: 1px; })qss"
    R"qss(QPushButton[accessibleName="last"] {  border-top-left-radius: 1px; )qss"
    R"qss(border-bottom-left-radius: 1px; })qss"
    R"qss(QComboBox::drop-down {  width: %3px;   border-left: none;   padding: 0px %14px 0px )qss"
    R"qss(%14px; })qss"
    R"qss(QComboBox::down-arrow {  image: url(:/tool/img/tool/down.png);  width: %5px; height: )qss"
    R"qss(%5px;})qss"
    R"qss(QComboBox::down-arrow:disabled {  image: url(:/btn/img/btn/down_dis.png);})qss"
    R"qss(QComboBox:on {  border-bottom-left-radius: 1px; border-bottom-right-radius: 1px; })qss"
    R"qss(QLabel {   padding: 0px 1px 0px 1px;   })qss"
    R"qss(QLabel[accessibleName="pp"] {   font-size: %9pt;   font-style: italic;   })qss"
    R"qss(QLabel[accessibleName="ul"] {  font-size: %9pt;   font-style: italic;   })qss"
    R"qss(QMenu {   background: %19;  margin: 6px; })qss"
    R"qss(QMenu::item {   background: transparent;  qproperty-iconSize: 48 px;   padding: %14px )qss"
    R"qss(%15px %14px %15px;  margin: 0px 0px 0px 0px;   border-radius: 1px; })qss"
    R"qss(QMenu::icon {   padding: 0px 0px 0px %16px;})qss"
    R"qss(QMenu::separator {  background: transparent;})qss"
    R"qss(QMenu::item:pressed { background: white; })qss"
    R"qss(QSplitter::handle:vertical {  image: url(:/tool/img/tool/split_hor.png);  })qss"
    R"qss(QSplitter::handle:horizontal {  image: url(:/tool/img/tool/split_ver.png);  })qss"
    R"qss(QSplitter::handle {background: transparent; })qss"
    R"qss(QScrollBar {  margin: 0px;   background: transparent;   })qss"
    R"qss(QScrollBar::add-page, QScrollBar::sub-page {  background: transparent;  })qss"
    R"qss(QScrollBar::add-line, QScrollBar::sub-line {  height: 0px;  })qss"
    R"qss(QScrollBar::vertical {  width: %4px;   margin: 0 0 0 2px;   })qss"
    R"qss(QScrollBar::handle:vertical {  min-height: %3px;   image: )qss"
    R"qss(url(:/tool/img/tool/up_down.png);  background: #66cccccc;  })qss"
    R"qss(QScrollBar::horizontal {  height: %4px;   margin: 2px 0 0 0;   })qss"
    R"qss(QScrollBar::handle:horizontal {  min-width: %3px;   image: )qss"
    R"qss(url(:/tool/img/tool/left_right.png);  background: #66cccccc;  })qss"
    R"qss(QToolBox::tab {  background: transparent;})qss"
    R"qss(QTabBar::tab {  border-bottom: 0px solid transparent;   border-top-left-radius: 3px; )qss"
    R"qss(border-top-right-radius: 3px;  color: black;})qss"
    R"qss(QTabWidget::pane {  top: -1px; })qss"
    R"qss( QTabWidget::tab-bar {  left: 1px;   })qss"
    R"qss(QTabBar::tab:!selected {  background: transparent;   })qss"
    R"qss(QTabBar::tab:first:selected {  margin-left: 1px;  })qss"
    R"qss(QTabBar::tab:last:selected {  margin-right: 1px;  })qss"
    R"qss(QLineEdit[accessibleName="first"] {  border-top-right-radius: 1px; )qss"
    R"qss(border-bottom-right-radius: 1px;   border-right: none;   })qss"
    R"qss(QLineEdit[accessibleName="mid"] {  border-radius: 1px;   border-right: none;   })qss"
    R"qss(QLineEdit[accessibleName="last"] {  border-top-left-radius: 1px; )qss"
    R"qss(border-bottom-left-radius: 1px;   })qss"
    R"qss(QPlainTextEdit, QTextEdit {  color: black;   background: white;  padding: 0px %11px 0px )qss"
    R"qss(%11px; })qss"
    R"qss(QPushButton[accessibleDescription="right"] {  )qss"
    R"qss(qproperty-icon:url(:/tool/img/tool/right.png);  })qss"
    R"qss(QPushButton[accessibleDescription="obj"] {  width: %3px;   )qss"
    R"qss(qproperty-icon:url(:/field/img/field/object.png);  })qss"
    R"qss(QPushButton[accessibleDescription="search"] {  width: %3px;   )qss"
    R"qss(qproperty-icon:url(:/tool/img/tool/search.png);  })qss"
    R"qss(QPushButton[accessibleDescription="plus"] {  )qss"
    R"qss(qproperty-icon:url(:/tool/img/tool/plus.png);  })qss"
    R"qss(QPushButton[accessibleDescription="minus"] {  )qss"
    R"qss(qproperty-icon:url(:/tool/img/tool/minus.png);  })qss"
    R"qss(QPushButton[accessibleDescription="map"] {  width: %3px;   )qss"
    R"qss(qproperty-icon:url(:/tool/img/tool/map.png);  })qss"
    R"qss(QPushButton[accessibleDescription="email"] {  width: %3px;   )qss"
    R"qss(qproperty-icon:url(:/tool/img/tool/email.png);  })qss"
    R"qss(QPushButton[accessibleDescription="web"] {  width: %3px;   )qss"
    R"qss(qproperty-icon:url(:/tool/img/tool/net.png);  })qss"
    R"qss(QPushButton[accessibleDescription="sms"] {  width: %3px;   )qss"
    R"qss(qproperty-icon:url(:/field/img/field/sms.png);  })qss"
    R"qss(QPushButton[accessibleDescription="file"] {  width: %3px;   )qss"
    R"qss(qproperty-icon:url(:/field/img/field/file.png);  })qss"
    R"qss(QPushButton[accessibleDescription="dir"] {  width: %3px;   )qss"
    R"qss(qproperty-icon:url(:/ctrl/img/ctrl/folder.png);  })qss"
    R"qss(QPushButton[accessibleDescription="paint"] {  width: %3px;   )qss"
    R"qss(qproperty-icon:url(:/field/img/field/paint.png);  })qss"
    R"qss(QPushButton[accessibleDescription="select"] {  width: %3px;   )qss"
    R"qss(qproperty-icon:url(:/ctrl/img/ctrl/more.png);  })qss"
    R"qss(QPushButton[accessibleDescription="time"] {  width: %3px;   )qss"
    R"qss(qproperty-icon:url(:/field/img/field/time.png);  })qss"
    R"qss(QPushButton[accessibleDescription="date"] {  width: %3px;   )qss"
    R"qss(qproperty-icon:url(:/field/img/field/date.png);  })qss"
    R"qss(QPushButton[accessibleDescription="exec"] {  border-left: none;   width: %3px;   )qss"
    R"qss(qproperty-icon:url(:/field/img/field/execute.png);  })qss"
    R"qss(QPushButton[accessibleDescription="sort_asc"] {  width: %3px;   )qss"
    R"qss(qproperty-icon:url(:/tool/img/tool/sort_asc.png);  })qss"
    R"qss(QPushButton[accessibleDescription="sort_desc"] {  width: %3px;   )qss"
    R"qss(qproperty-icon:url(:/tool/img/tool/sort_desc.png);  })qss"
    R"qss(QPushButton[accessibleDescription="yes"] {  qproperty-icon:url(:/ctrl/img/ctrl/ok.png); )qss"
    R"qss( })qss"
    R"qss(QPushButton[accessibleDescription="no"] {  )qss"
    R"qss(qproperty-icon:url(:/tool/img/tool/cancel.png);  })qss"
    R"qss(QPushButton[accessibleDescription="help"] {  width: %2px;   )qss"
    R"qss(qproperty-icon:url(:/tool/img/tool/help.png);  })qss"
    R"qss(QPushButton[accessibleName="hint"] {  border-radius: 0px; border: none; border-right: 1 )qss"
    R"qss(px solid #666666;   qproperty-icon:url(:/field/img/field/hint.png);  })qss"
    R"qss(QToolButton[accessibleDescription="add"] {  )qss"
    R"qss(qproperty-icon:url(:/tool/img/tool/add.png);  })qss"
    R"qss(QToolButton[accessibleDescription="cancel"] {  )qss"
    R"qss(qproperty-icon:url(:/tool/img/tool/cancel.png);  })qss"
    R"qss(QComboBox[accessibleName="first"] {  border-top-right-radius: 1px; )qss"
    R"qss(border-bottom-right-radius: 1px;   border-right: none; })qss"
    R"qss(QComboBox QAbstractItemView {  border: 1px solid #55333333;   )qss"
    R"qss(selection-background-color: #ffffff;   selection-color: black; })qss"
    R"qss(QComboBox:editable {  background: %19; })qss"
    R"qss(QTextBrowser[accessibleName="promo"] {  border: 0px;   background: transparent;   })qss"
    R"qss(QListView {  background: transparent; })qss"
    R"qss(QListView::item:selected:active, QListView::item:selected:!active {  color: black; )qss"
    R"qss(background: white;})qss"
    R"qss(QListView::item:first {  border-top-left-radius: 3px;  border-top-right-radius: 3px;  )qss"
    R"qss(border-top: 1px solid #66666666; })qss"
    R"qss(QListView::item:last {  border-bottom-left-radius: 3px;  border-bottom-right-radius: )qss"
    R"qss(3px;  border-bottom: 1px solid #66666666; })qss"
    R"qss(QListWidget[accessibleName="toolbox"]::item {  background: transparent;  border: 0px;})qss"
    R"qss(QListWidget[accessibleName="icons"]::item {  background: transparent;  border: 0px;})qss"
    R"qss(QTableView {  background: transparent;   })qss"
    R"qss(QHeaderView {  background: transparent;  })qss"
    R"qss(QHeaderView::section {  background: transparent;  color: black;   })qss"
    R"qss(QHeaderView::section:horizontal {  background: transparent;  border: none;   )qss"
    R"qss(border-bottom: 1px solid #66666666;   })qss"
    R"qss(QHeaderView::section:vertical {  background: transparent;  border: none;   })qss"
    R"qss(QTableWidget QTableCornerButton::section {   background: transparent;  border: none;})qss"
    R"qss(QTableWidget::item {  color: black;   border-left: 1px solid #66666666;   )qss"
    R"qss(border-bottom: 1px solid #66666666; })qss"
    R"qss(QTableView::item:selected {  background: white;   font-style: italic; })qss"
    R"qss(QTableView::item:first {  border-top-left-radius: 3px;  border-top-right-radius: 3px;  )qss"
    R"qss(border-top: 1px solid #66666666; })qss"
    R"qss(QTableView::item:last {  border-bottom-left-radius: 3px;  border-bottom-right-radius: )qss"
    R"qss(3px;  border-bottom: 1px solid #66666666; })qss"
    R"qss(QAbstractButton::selected:item, QPushButton::selected:item, QTabWidget::selected:item, )qss"
    R"qss(QTabBar::selected:item, QListView::selected:item, QTableWidget::selected:item, )qss"
    R"qss(QTableView::selected:item, QComboBox::selected:item { outline:none; })qss"
    R"qss(QDateEdit::selected:item { outline:none; })qss"
    R"qss(QWidget#par_%2_%3_%4_%5_%6_%7_%8_%9_%10_%11_%12_%13_%14_%15_%16_%17_%18_%19_%20 {})qss";

// Replaces %1 .. %N in one pass, so that a value that itself holds "%<digit>" stays as it is.
QString fill(const QString &text, const QStringList &values)
{
    QString out;
    out.reserve(text.size() + 512);
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('%') || i + 1 >= size || !text.at(i + 1).isDigit()) {
            out.append(c);
            continue;
        }
        int number = text.at(i + 1).digitValue();
        int end = i + 2;
        if (end < size && text.at(end).isDigit()) {
            number = number * 10 + text.at(end).digitValue();
            ++end;
        }
        if (number < 1 || number > values.size()) {
            out.append(c);
            continue;
        }
        out.append(values.at(number - 1));
        i = end - 1;
    }
    return out;
}
} // namespace

QString Style::GlobalStyle(const QString &fontFamily, int fontSize, const QString &color,
                           int fontHeight, int density, const QString &lightColor1,
                           const QString &lightColor2)
{
    const int h = fontHeight;
    const int d = density;
    const auto num = [](int value) { return QString::number(value); };
    const QStringList values = {
        color,                                 // %1
        num(h + 2 * d),                        // %2 line edits, buttons, labels
        num(int(std::floor(1.5 * h)) + 2 * d), // %3 tabs, drop-downs, small buttons
        num(h + 2 * d + 4),                    // %4 list items, scroll bars
        num(int(std::floor(0.6 * h)) + 2 * d), // %5 arrows and icons
        num(0),                                // %6
        fontFamily,                            // %7
        num(fontSize),                         // %8
        num(fontSize - 1),                     // %9
        num(d),                                // %10
        num(d + 1),                            // %11
        num(d + 2),                            // %12
        num(d + 3),                            // %13
        num(d + 4),                            // %14
        num(d + 15),                           // %15
        num(d + 20),                           // %16
        num(h + 2 * d + 3),                    // %17
        num(0),                                // %18
        lightColor1,                           // %19
        lightColor2,                           // %20
    };
    return fill(QString::fromUtf8(Template), values);
}
