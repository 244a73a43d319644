#pragma once
// One entry of the export sheet's format pop-up: its title and the export
// type it stands for.

#include "document/export/ExportOptions.h"

#include <QString>

namespace sm {

struct ExportTypeItem {
    QString title;
    ExportType exportType = ExportType::PDF;

    friend bool operator==(const ExportTypeItem&, const ExportTypeItem&) = default;
};

} // namespace sm
