#pragma once

#include "runtime/recordcard.h"

#include <QMap>

class QFormLayout;
class QLineEdit;
class omObject;
class windowHost;

// Stands in for the record card until the real card exists: one line of text per stored
// field, saved with an add (or edit) request; in initial-record mode the values go back to
// the designer. With automatic saving it stays invisible and saves itself once loading starts.
class placeholderCard : public recordCard
{
    Q_OBJECT
public:
    placeholderCard(windowHost *host, const omObject *object, int formId, bool autoSave,
                    bool initialRecordMode, QWidget *parent = nullptr);

    void SetMainObjRecId(int mainObjId, int mainRecId) override;
    void Init(int recId, bool copy, bool showOwnInnerLinks, bool applyDefaults,
              QHash<int, QString> values) override;
    void InitWithValues(QHash<int, QString> values) override;
    void ProcessDefaults(bool keepControls, QHash<int, QString> values) override;
    void LoadData() override;
    void OpenMultiFileDialog() override;
    int RecordId() const override { return m_recId; }
    bool ShowsOwnInnerLinks() const override { return m_showOwnInnerLinks; }
    void HandleAnswer(int code, const QByteArray &data) override;

private:
    void save();
    void cancel();

    windowHost *m_host;
    const omObject *m_object;
    bool m_autoSave;
    bool m_initialRecordMode;
    int m_recId = -1;
    bool m_copy = false;
    bool m_showOwnInnerLinks = false;
    int m_mainObjId = -1;
    int m_mainRecId = -1;
    QFormLayout *m_fields;
    QMap<int, QLineEdit *> m_editors;
};
