#pragma once

#include "designer/pagemacro.h"

#include <QString>

namespace Ui {
class pageMacroRunMacro;
class pageMacroPrevRecData;
class pageMacroUrlEncode;
} // namespace Ui

// The pages of the kinds that show the frame's rows only for now.

// The run-another-operation page.
class pageMacroRunMacro : public pageMacro
{
    Q_OBJECT
public:
    explicit pageMacroRunMacro(QWidget *parent);
    ~pageMacroRunMacro() override;

    using pageMacro::Load;
    // runName: the prefixed name of the operation it runs, empty when that is gone.
    void Load(omOperation *macro, omObject *object, omForm *form, const QString &runName);

protected:
    void loadOwn(omOperation *macro, omObject *object, omForm *form) override;

private:
    Ui::pageMacroRunMacro *ui;
    QString runName;
};

// The previous-record-value page.
class pageMacroPrevRecData : public pageMacro
{
    Q_OBJECT
public:
    explicit pageMacroPrevRecData(QWidget *parent);
    ~pageMacroPrevRecData() override;

protected:
    void loadOwn(omOperation *macro, omObject *object, omForm *form) override;

private:
    Ui::pageMacroPrevRecData *ui;
};

// The URL-encoding page.
class pageMacroUrlEncode : public pageMacro
{
    Q_OBJECT
public:
    explicit pageMacroUrlEncode(QWidget *parent);
    ~pageMacroUrlEncode() override;

protected:
    void loadOwn(omOperation *macro, omObject *object, omForm *form) override;

private:
    Ui::pageMacroUrlEncode *ui;
};
