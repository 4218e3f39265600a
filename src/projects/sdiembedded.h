#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QTableWidgetItem;
class omObject;
class smsGatewayTable;
class windowHost;

namespace Ui {
class sdiEmbedded;
}

// What the designer page builds once at start-up for the ready-made objects: the templates
// by their translated catalogue names (owned by the designer page), and the countries'
// English names with their translations, in catalogue order.
struct embeddedCatalogue
{
    QHash<QString, omObject *> objects;
    QStringList countries;
    QStringList countryTitles;
};

// The page of ready-made objects: icons to copy into the project's pictures, and the
// countries and SMS gateways to add as objects with the records ticked.
class sdiEmbedded : public QWidget
{
    Q_OBJECT
public:
    sdiEmbedded(windowHost *window, const embeddedCatalogue &catalogue,
                const smsGatewayTable &gateways, QWidget *parent = nullptr);
    ~sdiEmbedded() override;

    void SaveSplitters();

signals:
    // The catalogue name, the object's name in the project and one map per ticked record,
    // from the template's field id to the value.
    void AddEmbeddedObject(QString eoName, QString saveName, QList<QHash<int, QString>> records);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void selectedObjChanged();
    void selectedRecordChanged();
    void tableRecordsItemClicked(QTableWidgetItem *item);
    void btnAddToBaseClicked();
    void toggleHeaderCheckbox(bool checked);
    void addEmbeddedObject(QString saveName);

private:
    void translateUi();
    void LoadObjects();
    void AdjustButtons();
    void readSplitters();

    // Building the table of one entry; false when a template field is missing.
    bool buildIcons(int rowHeight);
    bool buildCountries(const omObject *object, int rowHeight);
    bool buildGateways(const omObject *object);
    // A header carrying the id of the template's field of that translated name; false when
    // the template has no such field.
    bool addFieldHeader(const omObject *object, const QString &key, const QString &text);
    void addHeader(const QString &text);
    QTableWidgetItem *checkItem(bool checked) const;
    bool anyTicked() const;
    void tickAll(bool ticked);
    QString selectedEntry() const;

    Ui::sdiEmbedded *ui;
    windowHost *m_window;
    embeddedCatalogue m_catalogue;
    const smsGatewayTable &m_gateways;
    QString m_icons;
    QString m_countries;
    QString m_smsGateways;
    // Help texts of the gateways by identifier.
    QHash<QString, QString> m_help;
};
