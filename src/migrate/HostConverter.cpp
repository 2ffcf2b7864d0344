/*
 * Drives a run as a chain of single-shot timers. startConvert reads the source, takes the lock and
 * lists the files, then calls yoyakuConvertFile, which reports progress and schedules the next
 * file according to nowStatus. Each file's handler converts that file, advances its counter and
 * calls yoyakuConvertFile again. m_fileScheduled marks the one pending timer, so a start while it
 * is set cannot begin a second chain. The lock is held from takeLock until finishRun, which runs
 * when yoyakuConvertFile finds the status idle.
 */
#include "HostConverter.h"

#include "migrate/ConversionSource.h"
#include "platform/AlertPanel.h"
#include "store/DataFolder.h"
#include "store/DataFolderLock.h"
#include "store/PropertyList.h"
#include "store/StaleTemporaries.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace tavrel {

namespace {

// The files of a folder that hold data, sorted by name, each joined to the folder; none when
// the folder is missing. Names beginning with "." are never data, nor, in Warehouse, those
// beginning with "_". Folders, pipes and devices are no files to convert.
QStringList dataFiles(const QString& folder, bool skipUnderscore)
{
    QStringList paths;
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (name.startsWith(u'.') || (skipUnderscore && name.startsWith(u'_')))
            continue;
        // The folder was cleaned by listFiles, so joining with a single "/" gives no doubled
        // separator.
        paths.append(folder + u'/' + name);
    }
    return paths;
}

QString lastComponent(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

// Both rewrites start empty, and apply changes nothing for an empty old text; startConvert
// replaces them before any file is converted.
HostConverter::HostConverter(AlertPanel& alerts, const QString& preferencesFile, QObject* parent)
    : QObject(parent)
    , m_alerts(alerts)
    , m_preferencesFile(preferencesFile)
    , m_rules(HostRewrite(), HostRewrite())
{}

HostConverter::~HostConverter() = default;

void HostConverter::startConvert()
{
    if (m_fileScheduled)
        return;
    // The counters reset even when the start fails below, while the file lists keep the previous
    // run's names until listFiles runs.
    m_accessCounter = 0;
    m_warehouseCounter = 0;
    setNowStatus(ConvertingAccess);
    emit progressIndicatorChanged(0);

    // The preferences are read again on every start, so a changed folder path or changed overrides
    // apply from the next run on.
    const ConversionSource source = ConversionSource::read(m_preferencesFile);
    if (source.problem() != ConversionSource::Problem::None) {
        setNowStatus(Idle);
        showError((source.problem() == ConversionSource::Problem::NoPreferencesFile
                       ? QStringLiteral("Fail to find Tavrel preference file.")
                       : QStringLiteral("Fail to read TavrelFolder path.")) +
                  u"\n\n" + source.problemDetail());
        return;
    }
    m_rules = source.rules();
    // A refused lock has already been reported; the convert button was never disabled, so going
    // back to idle is enough.
    if (!takeLock(source.dataFolderPath())) {
        setNowStatus(Idle);
        return;
    }
    listFiles(source.dataFolderPath());
    emit convertButtonEnabledChanged(false);
    // With both lists empty this one call falls through both states, sets idle, shows 100 and
    // calls finishRun.
    yoyakuConvertFile();
}

bool HostConverter::takeLock(const QString& dataFolderPath)
{
    // A folder that does not exist holds nothing to protect (and nothing to convert).
    if (!QFileInfo(dataFolderPath).isDir())
        return true;
    // Kept only on success; on a refusal the unique_ptr destroys the lock object on return.
    auto lock = std::make_unique<DataFolderLock>(dataFolderPath);
    QString message;
    if (!lock->tryLock(&message)) {
        showError(message);
        return false;
    }
    m_lock = std::move(lock);
    // What writes killed with an earlier holder left; nobody else writes the folder now.
    const QStringList failures = StaleTemporaries::removeFrom(DataFolder(dataFolderPath)).failures;
    // Leftovers that could not be removed are reported, but the run still goes on.
    if (!failures.isEmpty())
        showError(failures.join(u'\n'));
    return true;
}

void HostConverter::listFiles(const QString& dataFolderPath)
{
    const QString folder = QDir::cleanPath(dataFolderPath);
    m_accsessArray = dataFiles(folder + QStringLiteral("/Access"), false);
    m_warehouseArray = dataFiles(folder + QStringLiteral("/Warehouse"), true);
}

void HostConverter::stopConvert()
{
    setNowStatus(Idle);
}

double HostConverter::percent() const
{
    // Example: 3 Access files and 1 Warehouse file with 2 handled gives 2 × 100 / 4 = 50.
    const qsizetype total = m_accsessArray.size() + m_warehouseArray.size();
    if (total <= 0)
        return 100;
    return std::min(100.0, double(m_accessCounter + m_warehouseCounter) * 100.0 / double(total));
}

QString HostConverter::percentText(double percent)
{
    // Example: 50 becomes "  50.0 %", six characters wide before the percent sign.
    return QString::asprintf("%6.1f %%", percent);
}

QString HostConverter::convertFileText(const QString& path)
{
    return QStringLiteral("Convert file: ") + lastComponent(path);
}

void HostConverter::yoyakuConvertFile()
{
    // Progress is shown before the next file is chosen, so it counts the files already handled.
    const double shown = percent();
    emit progressIndicatorChanged(shown);
    emit percentTextChanged(percentText(shown));

    switch (m_nowStatus) {
    // Idle is reached here after a stop: the file just converted was the last one, and finishRun
    // releases the lock.
    case Idle:
        finishRun();
        return;
    case ConvertingAccess:
        if (m_accessCounter < m_accsessArray.size()) {
            schedule(m_accsessArray.at(m_accessCounter), &HostConverter::convertOneAccessFile);
            return;
        }
        setNowStatus(ConvertingWarehouse);
        // The step from Access to Warehouse schedules the first Warehouse file in this same call
        // rather than waiting for another timer.
        [[fallthrough]];
    case ConvertingWarehouse:
        if (m_warehouseCounter < m_warehouseArray.size()) {
            schedule(m_warehouseArray.at(m_warehouseCounter), &HostConverter::convertOneWarehouseFile);
            return;
        }
        setNowStatus(Idle);
        finishRun();
        return;
    // Any other status value ends the run as idle.
    default:
        setNowStatus(Idle);
        finishRun();
        return;
    }
}

void HostConverter::schedule(const QString& path, void (HostConverter::*convert)(const QString&))
{
    m_fileScheduled = true;
    // The timer is bound to this object, so it is dropped if the converter is destroyed first. The
    // flag is cleared before the conversion runs, so it is false again by the time the next file
    // is scheduled.
    QTimer::singleShot(m_filePause, this, [this, path, convert] {
        m_fileScheduled = false;
        (this->*convert)(path);
    });
}

void HostConverter::convertOneAccessFile(const QString& path)
{
    convertOneFile(path, QStringLiteral("Access"), &HostRewriteRules::convertAccessFile);
    // The counter advances even when the file failed, so a bad file is reported once and then
    // skipped.
    ++m_accessCounter;
    yoyakuConvertFile();
}

void HostConverter::convertOneWarehouseFile(const QString& path)
{
    convertOneFile(path, QStringLiteral("Warehouse"), &HostRewriteRules::convertWarehouseFile);
    ++m_warehouseCounter;
    yoyakuConvertFile();
}

void HostConverter::convertOneFile(const QString& path, const QString& kind,
                                   int (HostRewriteRules::*convert)(PlistDict&) const)
{
    emit messageTextChanged(convertFileText(path));
    // A file that is not a property-list dictionary is reported and left as it is.
    QString error;
    std::optional<PlistDict> root = PropertyList::readDictionaryFile(path, &error);
    if (!root) {
        showError(u"Fail to read " + kind + u" File : " + lastComponent(path) + u"\n\n" + error);
        return;
    }
    // A file without an old host stays untouched (its time, and so the search index's view
    // of it, unchanged).
    if ((m_rules.*convert)(*root) == 0)
        return;
    // Written whole and atomically: a failure leaves the old file in place.
    if (!PropertyList::writeFile(path, PlistValue(std::move(*root)), &error))
        showError(u"Fail to write " + kind + u" File : " + lastComponent(path) + u"\n\n" + error);
}

void HostConverter::setNowStatus(int status)
{
    // Only a real change is signalled; for example, a stop while already idle emits nothing.
    if (m_nowStatus == status)
        return;
    m_nowStatus = status;
    emit nowStatusChanged(status);
}

void HostConverter::finishRun()
{
    // With no lock held, resetting the pointer does nothing.
    m_lock.reset();
    emit convertButtonEnabledChanged(true);
    emit runFinished();
}

void HostConverter::showError(const QString& message)
{
    m_alerts.runAlert({QStringLiteral("Error"), message, {QStringLiteral("OK")}});
}

} // namespace tavrel
