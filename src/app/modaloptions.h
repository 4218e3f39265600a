#pragma once

#include "app/settings.h"
#include "widgets/sizesavingdialog.h"

#include <QHash>
#include <QList>
#include <QMap>

class MainWindow;
class MultiBox;
class QAbstractButton;
class QButtonGroup;
class ctrlColor;

namespace Ui {
class modalOptions;
}

// The program-wide settings. The controls edit a copy of the main window's settings; only
// Save copies it back, writes the global settings file and applies what can be applied at
// once. A picked date format, the emptied news cache after a language change and a moved
// last folder take effect at once and stay after Cancel.
class modalOptions : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalOptions(MainWindow *window, Settings *settings);
    ~modalOptions() override;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void languageChanged(int index);
    void fontChanged(QString family);
    void fontSizeChanged(int size);
    void btnFontClicked();
    void fontNameChanged(QString name);
    void sliderFontSizeChanged(int value);
    void bgColorChanged(QString color);
    void densityChanged(int value);
    void bgImageTextChanged(QString text);
    void btnImageClicked();
    void dateFormatChanged();
    void proxyTypeChanged();
    void proxySettingsChanged();
    void adminLogChanged();
    void logModeChanged();
    void chooseLogFileClicked();
    void saveAndExit();

private:
    void translateUi();
    void initUi();
    void loadSettings();
    void connectSignalsToSlots();
    // Sets "Bg" of the working copy; false when the chosen picture could not be stored.
    bool saveBgImage();
    QButtonGroup *makePair(QAbstractButton *first, QAbstractButton *second);

    Ui::modalOptions *ui;
    MainWindow *window;
    ctrlColor *colorControl = nullptr;
    MultiBox *mapBox = nullptr;
    Settings *settings;
    Settings working;
    QList<int> mapIds;
    QMap<int, QString> mapNames;
    QHash<int, QString> mapIcons;
    QString chosenPicture;
    bool sizeGuard = false;
};
