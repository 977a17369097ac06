// A small registry built through the builder interface, with the real names and numbers of a
// few tags of each group.
#pragma once

#include "metadata/registry/tags_registry_server.h"

namespace TAVLib {

// Node names are given from a scratch buffer that is overwritten after each call: the
// registry must keep copies of its own.
void BuildFixtureRegistry(CTagsRegistryServer& server);

}  // namespace TAVLib
