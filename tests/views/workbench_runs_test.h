// Projects opened in the main window and run with F9: the plug-in sample and synthesised schemas.
#pragma once

#include <QObject>

namespace mivo {

class WorkbenchRunsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void pluginSampleAsksOnceAndGivesQuarterPi();
    void synthesisedSchemaFollowsItsStepResponse_data();
    void synthesisedSchemaFollowsItsStepResponse();
};

}  // namespace mivo
