#pragma once

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/floor_section/floor_section.h"
#include "services/http/api_service/api_family.h"

// Floor sections and tables with their live state.
class FloorPlanApi : public ApiFamily {
public:
    explicit FloorPlanApi(std::shared_ptr<HttpClient> client) : ApiFamily(std::move(client)) {}

    QCoro::Task<FloorSection> getDineinPlanById(QString sectionId);
    QCoro::Task<FloorSection> getBarPlanById(QString sectionId);
    // Only the tables of the section: empty unless the answer is 200 with a "tableList".
    QCoro::Task<QList<FloorSectionTable>> getById(QString sectionId);
    QCoro::Task<QList<QString>> getTables();
    QCoro::Task<QList<QString>> getBarTables();
};
