#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class modalProjectErrors;
}

// A window of its own that shows a project's error file and can delete it.
class modalProjectErrors : public QWidget
{
    Q_OBJECT
public:
    modalProjectErrors(const QString &path, QWidget *parent = nullptr);
    ~modalProjectErrors() override;

private slots:
    void deleteFile();

private:
    Ui::modalProjectErrors *ui;
    QString m_path;
};
