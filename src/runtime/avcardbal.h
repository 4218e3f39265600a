#pragma once

#include "core/enums.h"
#include "runtime/balancecard.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class QTableWidget;
class Ui_avCardBal;
class omFormBal;
class omObject;
class windowHost;

// The right-hand panel of a balance form's view: the dated operations of the form's balance
// objects for one main record, in one table with the running balance, each row in its balance
// object's colour. The view asks for the data and hands the card part of the answer on.
class avCardBal : public QWidget
{
    Q_OBJECT
public:
    // An empty icon path shows the balance form's standard icon on the tab.
    avCardBal(windowHost *host, const omFormBal *form, const omObject *mainObject,
              const QString &iconPath, QWidget *parent = nullptr);
    ~avCardBal() override;

    // The request items of the card, one per readable balance object.
    QStringList Items() const { return m_card.Items(); }
    // Shows one "C" part of a list answer; any other shape leaves the card empty.
    void FillData(const QString &part);
    void Clear();
    void ShowDocumentsButton(bool show);
    QTableWidget *Table() const;

signals:
    void RequestData(Enums::RCode code, QByteArray data);

private:
    Ui_avCardBal *ui;
    windowHost *m_host;
    const omFormBal *m_form;
    balanceCard m_card;
};
