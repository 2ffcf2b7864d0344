#pragma once

// The host converter's run: finds the data folder through Tavrel's preferences file, then
// rewrites every communication settings file of Access and every board log file of Warehouse
// with the host rules, one file per timer firing so that the window stays responsive. Only a
// file in which a value changed is written again. Every failure names the file and the
// reason.
//
// nowStatus: 0 idle, 1 converting the Access files, 2 converting the Warehouse files. Stop
// only sets the idle state; the file already scheduled is still converted, so exactly one more
// file is handled after a stop, and the counters keep their values until the next start.
//
// While a run goes on it holds the data folder's lock, so Tavrel cannot open the folder, and
// a run does not start while Tavrel (or anyone else) holds it. Having taken the lock, it clears
// the stale temporary files of interrupted writes.

#include "migrate/HostRewriteRules.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace tavrel {

class AlertPanel;
class DataFolderLock;

class HostConverter : public QObject
{
    Q_OBJECT

public:
    enum Status
    {
        Idle = 0,
        ConvertingAccess = 1,
        ConvertingWarehouse = 2,
    };

    HostConverter(AlertPanel& alerts, const QString& preferencesFile, QObject* parent = nullptr);
    ~HostConverter() override;

    // The pause before each file (none by default: a zero-delay timer already lets the window
    // redraw and take clicks between two files).
    void setFilePause(std::chrono::milliseconds pause) { m_filePause = pause; }

    // The convert button: begins a run. Ignored while a file is scheduled.
    void startConvert();
    // The stop button: back to idle once the file already scheduled is converted.
    void stopConvert();

    const QStringList& accsessArray() const { return m_accsessArray; }
    const QStringList& warehouseArray() const { return m_warehouseArray; }
    int accessCounter() const { return m_accessCounter; }
    int warehouseCounter() const { return m_warehouseCounter; }
    int nowStatus() const { return m_nowStatus; }
    // True while a file waits for its timer.
    bool isFileScheduled() const { return m_fileScheduled; }

    // The handled share of all files, 0–100 (100 when there are none).
    double percent() const;
    // The percentage as shown: "%6.1f %%".
    static QString percentText(double percent);
    // The line shown while converting the file at `path`.
    static QString convertFileText(const QString& path);

signals:
    void progressIndicatorChanged(double percent);
    void percentTextChanged(const QString& text);
    void messageTextChanged(const QString& text);
    void convertButtonEnabledChanged(bool enabled);
    void nowStatusChanged(int status);
    // The run is back to idle (after its last file, or after a stop).
    void runFinished();

private:
    // Updates the progress display and schedules the next file.
    void yoyakuConvertFile();
    void convertOneAccessFile(const QString& path);
    void convertOneWarehouseFile(const QString& path);

    bool takeLock(const QString& dataFolderPath);
    void listFiles(const QString& dataFolderPath);
    void convertOneFile(const QString& path, const QString& kind,
                        int (HostRewriteRules::*convert)(PlistDict&) const);
    void schedule(const QString& path, void (HostConverter::*convert)(const QString&));
    void setNowStatus(int status);
    void finishRun();
    void showError(const QString& message);

    AlertPanel& m_alerts;
    QString m_preferencesFile;
    std::chrono::milliseconds m_filePause{0};

    QStringList m_accsessArray;
    QStringList m_warehouseArray;
    int m_accessCounter = 0;
    int m_warehouseCounter = 0;
    int m_nowStatus = Idle;

    HostRewriteRules m_rules;
    std::unique_ptr<DataFolderLock> m_lock;
    bool m_fileScheduled = false;
};

} // namespace tavrel
