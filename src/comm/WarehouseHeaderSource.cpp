/*
 * Gives the last-message date stored in the header of a board's log file in the warehouse folder,
 * or nothing.
 */
#include "WarehouseHeaderSource.h"

#include "store/BoardLogFile.h"
#include "store/DataFolder.h"
#include "store/SafeName.h"

namespace tavrel {

WarehouseHeaderSource::WarehouseHeaderSource(const DataFolder& dataFolder)
    : m_dataFolder(dataFolder)
{}

std::optional<QString> WarehouseHeaderSource::dateOfLastMes(const QString& bbsID) const
{
    // An ID that fails isSafeDataName or begins with '_' gives nothing before any file is touched.
    if (!isSafeDataName(bbsID) || bbsID.startsWith(u'_'))
        return std::nullopt;
    const std::optional<BoardLogHeader> header =
        BoardLogFile::readHeader(m_dataFolder.warehousePath() + u'/' + bbsID);
    if (!header)
        return std::nullopt;
    return header->dateOfLastMes();
}

} // namespace tavrel
