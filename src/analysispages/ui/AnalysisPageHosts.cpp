#include "analysispages/ui/AnalysisPageHosts.h"

#include <QAbstractItemModel>
#include <set>
#include <string>
#include <vector>

#include "analysispages/ui/TimeDomainPageModel.h"
#include "viewer/panels/ViewerInspector.h"

bool hasAnalysisPage(nevo::ResearchAnalysisKind module) {
    return module == nevo::ResearchAnalysisKind::timeDomain;
}

QObject* makeAnalysisPageModel(nevo::ResearchAnalysisKind module, nevo::AnalysisLaunchContext context,
                               const AnalysisPageHostContext& host, QObject* owner) {
    if (!host.model || !host.executor || !hasAnalysisPage(module)) return nullptr;
    auto* page = new TimeDomainPageModel(std::move(context), host.model, host.executor, owner);
    page->setPageOpener(host.openPage);
    return page;
}

QObject* makeInspectorAnalysisPageModel(nevo::ResearchAnalysisKind module, const InspectorScreen& screen,
                                        const AnalysisPageHostContext& host, QObject* owner) {
    if (!screen.recording || !hasAnalysisPage(module)) return nullptr;
    std::vector<nevo::panels::InspectorRow> displayed;
    std::set<std::string> selected;
    if (const auto* rows = qobject_cast<const QAbstractItemModel*>(screen.rows)) {
        const QHash<int, QByteArray> names = rows->roleNames();
        const int traceRole = names.key("traceId", -1);
        const int channelRole = names.key("channelIndex", -1);
        const int selectedRole = names.key("isSelected", -1);
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QModelIndex at = rows->index(row, 0);
            const std::string id = rows->data(at, traceRole).toString().toStdString();
            displayed.push_back({id, rows->data(at, channelRole).toLongLong()});
            if (rows->data(at, selectedRole).toBool()) selected.insert(id);
        }
    }
    auto context =
        nevo::panels::inspectorLaunchContext(module, *screen.recording, screen.windowStart,
                                             screen.windowDuration, screen.filter, displayed, selected, {});
    return makeAnalysisPageModel(module, std::move(context), host, owner);
}
