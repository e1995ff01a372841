// The snapshot service in its least form: no view renders snapshots yet.
#include "view/Snapshot.h"

namespace tegl {

int32_t TVView::RenderSnapshotFitted(te3d::Scene&, uint32_t, uint32_t, uint32_t) { return SnapshotNotAvailable; }

}  // namespace tegl
