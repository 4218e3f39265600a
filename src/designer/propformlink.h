#pragma once

#include <QMultiMap>
#include <QString>
#include <QWidget>

class omFormLink;
class omFormLinkField;
class omObject;
class sdiObjects;

namespace Ui {
class propFormLink;
}

// The column property panel of the list-form designer: one page per group of column types,
// each writing straight into the column it shows. Whether the column is kept is the
// designer dialog's decision.
class propFormLink : public QWidget
{
    Q_OBJECT
public:
    // Pages of the stacked widget, by index.
    enum Page : int {
        PageEmpty = 0,
        PageString,
        PageText,
        PageNumber,
        PageDate,
        PageRadio,
        PageCombi,
        PageObjLink,
        PageComposite,
        PageCalc,
        PageFile
    };

    propFormLink(QWidget *parent, sdiObjects *designer, omFormLink *form);
    ~propFormLink() override;

    // Shows the page of the column's type filled from it; inner: the column is the inner
    // one of a Link-to-field column.
    void LoadField(omFormLinkField *column, bool inner);
    // Shows the empty page; the current column stays.
    void LoadEmpty();
    // The objects the form's child lists reach, by their display text.
    void SetChildObjects(QMultiMap<QString, omObject *> children);

    int CurrentPage() const;
    omFormLinkField *CurrentColumn() const { return current; }

public slots:
    void fieldSetInList();
    void fieldSetHidden();
    void fieldSetNoFilter();
    void fieldSetFilterBelow();
    void fieldSetFilterOnTab();
    void fieldSetHiddenFilter();
    void stringInitialEdited(QString text);
    void radioFilterInitialEdited(QString text);
    void combiFilterInitialEdited(QString text);
    void combiConditionChanged();

private:
    void setupControls();
    void translateUi();
    void updateLabelWidthes();
    void connectSignalsToSlots();
    void setFilter(int placement);
    // Shows the page and checks its "In list" and placement buttons from the column.
    void loadCommon(int page);
    void loadString();
    void loadText();
    void loadRadio();
    void loadCombi();
    void loadFile();
    void loadFieldLink();
    QList<QLayout *> pageLayouts() const;

    Ui::propFormLink *ui;
    omFormLinkField *current = nullptr;
    sdiObjects *designer;
    omFormLink *form;
    QMultiMap<QString, omObject *> childObjects;
    bool loading = false;
};
