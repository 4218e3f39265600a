#pragma once

#include "core/enums.h"
#include "core/str.h"

#include <QByteArray>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>

class QFrame;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QScrollArea;
class QToolButton;
class ctrlFilterStringTags;
class ctrlObjSet;
class omField;
class omObject;
class windowHost;

// What every filter panel does alike: its Apply and Clear buttons, the lookups of preset
// object-link filters, the engine's code-8 and code-30 answers, picking the record of an
// object-link row, Return and Enter, and the text, tag, date and object-link controls of its
// rows. A panel adds its rows and how it reads and checks them.
class filterPanel : public QWidget
{
    Q_OBJECT
public:
    ~filterPanel() override;

    // The lookups of preset object-link filters for request 8, joined by "||;".
    QString GetFilterRequest() const;
    // The one request 8 that looks up the presets of all the given panels (null ones left out);
    // empty when none has any.
    static QString PresetsRequest(std::initializer_list<const filterPanel *> panels);
    // The filter string of a list request over the given panels' filters (null ones left out).
    static QString FilterString(std::initializer_list<const filterPanel *> panels,
                                int recordToSelect);
    // This panel's part of a code-8 answer: record ids of the preset object-link filters.
    void FillData(const QString &data);
    // Hands each part of a code-8 answer to both panels and applies it at once, the tab's
    // without a load of its own; false when the answer has no part.
    template <class Panel>
    static bool TakePresetsEach(const QString &answer, Panel *below, Panel *tab)
    {
        const QStringList parts = answer.split(Str::Sep1(), Qt::SkipEmptyParts);
        for (const QString &part : parts) {
            below->FillData(part);
            tab->FillData(part);
            tab->CollectFilters(false);
            below->CollectFilters(true);
        }
        return !parts.isEmpty();
    }
    // A code-30 answer for one of the panel's tag filters.
    void TagResponse(const QString &data);
    void AdjustButtons();

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Filter key to "field id||.value text"; read by the host.
    QMultiHash<QString, QString> filter;

signals:
    void RequestData(Enums::RCode code, QByteArray data);

public slots:
    virtual void btnApplyClicked() = 0;
    // Empties the controls; the filter stays until the next Apply.
    virtual void btnClearClicked();
    void objFilterClicked();
    void linkObjSelect(int sn, int recId, QString displayName);

protected:
    explicit filterPanel(windowHost *window);

    // The row of field fid: its main control and the field whose value it filters; by default
    // from controls and fields.
    virtual QWidget *controlOf(int fid) const;
    virtual const omField *fieldOf(int fid) const;
    // Every control of every row.
    virtual QList<QWidget *> rowWidgets() const;
    // Return or Enter caught on a watched edit.
    virtual void enterPressed();

    void setUpButtons(QToolButton *apply, QToolButton *clear);
    // The edits of the rows that take typed text, tag edits included.
    QList<QLineEdit *> typedEdits() const;
    // False, with the first offending edit marked, when a typed text would break the filter.
    bool refuseSeparators() const;

    // The filter of a typed field (String, Text, Composite, File): its own tag control for a
    // field of tags of tagsOwner (none without tagsOwner), else a line edit named
    // "filterString_<fid>". Null for a field of another type.
    QWidget *textControl(QWidget *parent, int fid, const omField *field, const omObject *tagsOwner,
                         const QString &name);
    // A date edit accepting a typed day, month and year, completed on Apply.
    QLineEdit *dateEdit(QWidget *parent, const QString &name);
    // Two date edits with a dash between them; editing either removes the mark from both.
    // Given layout, the caller adds what follows them on it; otherwise empty room does.
    QFrame *periodFrame(QWidget *parent, const QString &name, QLineEdit **begin, QLineEdit **end,
                        QHBoxLayout **layout = nullptr);
    // An object-link filter; with picks, its button opens the record picker.
    ctrlObjSet *objectControl(QWidget *parent, int fid, bool picks);
    // The button bar and the scrolled rows, whose margins and scrolling follow the placement
    // and whose heights the panel keeps when shown.
    void setUpRows(Enums::FilterType placement, bool scrollable, QLayout *main, QWidget *top,
                   QScrollArea *area, QWidget *contents);
    // Heights for the panel's rows: a panel below the list grows no taller than they need.
    void showEvent(QShowEvent *event) override;

    windowHost *mainWindow;
    QStringList valueRequests;
    // The rows of a panel that keeps them here: field id to the field and to its controls (a
    // Date field of the object panel has its two edits).
    QHash<int, omField *> fields;
    QMultiHash<int, QWidget *> controls;
    // The key event that applies; a press is consumed, a release passes on.
    QEvent::Type applyKeyEvent = QEvent::KeyPress;

private:
    QToolButton *applyButton = nullptr;
    QToolButton *clearButton = nullptr;
    QWidget *buttonBar = nullptr;
    QScrollArea *rowArea = nullptr;
    QWidget *rowContents = nullptr;
    Enums::FilterType rowPlacement = Enums::Filter_Tab;
};
