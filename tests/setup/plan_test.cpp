// Planning a run from the choice, the archive's members and what the folder holds.
#include "setup/logic/plan.h"

#include <gtest/gtest.h>

#include <set>

namespace mivo::setup {
namespace {

// Checks the planning of a run without touching the disk: a short member list serves as the
// archive, and Tree joins an optional manifest with a set of paths that count as present. PlanWork
// turns these and a Choice into the files to unpack and remove, the next manifest and the decision
// to register the program. The tests go through a first installation, a repeated one, a removal
// and an archive with a bad path.
const std::vector<ArchiveMember> kMembers = {
    {"bin/mivo", 1000},
    {"bin/mivo-setup", 500},
    {"share/mivo/help/7001.html", 20},
    {"share/mivo/prog/C/ctrl.c", 3},
    {"share/mivo/examples/pid.mv", 4},
    {"share/mivo/doc/manual.html", 5},
};

InstallTree Tree(std::optional<Manifest> manifest, std::set<std::string> present) {
    // The set is captured by value, because the returned tree is asked about paths after this call
    // has ended.
    return {std::move(manifest), [present](const std::string& path) { return present.contains(path); }};
}

std::vector<std::string> Paths(const std::vector<PlannedFile>& files) {
    std::vector<std::string> paths;
    for (const PlannedFile& file : files) paths.push_back(file.path);
    return paths;
}

TEST(PlanWork, FirstInstallationUnpacksTheCheckedComponentsAndRegisters) {
    const Choice choice{"/opt/mivo", kTypicalSet, false, "/cd/mivo.cab", "Science"};
    const Plan plan = PlanWork(choice, kMembers, Tree(std::nullopt, {}));
    EXPECT_TRUE(plan.refused.empty());
    EXPECT_EQ(Paths(plan.unpack), (std::vector<std::string>{"bin/mivo", "bin/mivo-setup", "share/mivo/help/7001.html",
                                                            "share/mivo/prog/C/ctrl.c"}));
    EXPECT_TRUE(plan.remove.empty());
    EXPECT_TRUE(plan.registerDesktop);
    EXPECT_EQ(plan.manifest.files.size(), 4u);
    EXPECT_EQ(plan.manifest.archive, "/cd/mivo.cab");
    // 1000 + 500 for the programs, 20 for the help and 3 for the kit; the sample and the manual
    // are not in this set.
    EXPECT_EQ(CheckedSize(kMembers, kTypicalSet), 1523u);
}

TEST(PlanWork, PresentComponentsAreUnpackedAgainOnlyOnRequest) {
    Manifest manifest;
    // The number beside each path is the index of its component in a ComponentSet: 0 for the
    // programs, 1 for the help.
    manifest.files = {{"bin/mivo", 0}, {"bin/mivo-setup", 0}, {"share/mivo/help/7001.html", 1}};
    // The help file is missing, so only the programs count as installed.
    const auto tree = Tree(manifest, {"bin/mivo", "bin/mivo-setup"});
    EXPECT_EQ(InstalledComponents(kMembers, tree), (ComponentSet{true, false, false, false, false}));
    const ComponentSet checked = {true, true, false, false, false};
    EXPECT_EQ(Paths(PlanWork({"/opt/mivo", checked, false, "a.cab", "Science"}, kMembers, tree).unpack),
              (std::vector<std::string>{"share/mivo/help/7001.html"}));
    // With the third field true, the two programs already present are unpacked again along with
    // the help file.
    EXPECT_EQ(PlanWork({"/opt/mivo", checked, true, "a.cab", "Science"}, kMembers, tree).unpack.size(), 3u);
}

TEST(PlanWork, UncheckingDeletesOnlyWhatTheManifestLists) {
    Manifest manifest;
    manifest.folders = {"."};
    manifest.files = {{"bin/mivo", 0}, {"share/mivo/examples/pid.mv", 3}};
    // The user's own project in the examples folder is not in the manifest.
    const auto tree = Tree(manifest, {"bin/mivo", "share/mivo/examples/pid.mv", "share/mivo/examples/mine.mv"});
    // Nothing is checked and no archive is given, so the removal has to be planned from the
    // manifest alone.
    const Plan plan = PlanWork({"/opt/mivo", kNoneSet, false, "", "Science"}, {}, tree);
    EXPECT_EQ(Paths(plan.remove), (std::vector<std::string>{"bin/mivo", "share/mivo/examples/pid.mv"}));
    EXPECT_TRUE(plan.unpack.empty());
    EXPECT_TRUE(plan.manifest.files.empty());
    EXPECT_FALSE(plan.registerDesktop);
    // Without an archive the manifest tells what is present.
    EXPECT_EQ(InstalledComponents({}, tree), (ComponentSet{true, false, false, true, false}));
}

TEST(PlanWork, AnArchiveWithAnUnsafeOrForeignMemberPlansNothing) {
    // One path climbs out of the folder, one is absolute, and one is relative but belongs to no
    // component.
    for (const char* bad : {"../x", "/etc/x", "etc/x"}) {
        std::vector<ArchiveMember> members = kMembers;
        members.push_back({bad, 1});
        // Everything is checked and unpacking again is requested, so an empty list can only come
        // from the refusal: one bad member holds back the six good ones.
        const Plan plan = PlanWork({"/opt/mivo", kFullSet, true, "a.cab", "Science"}, members, Tree(std::nullopt, {}));
        ASSERT_EQ(plan.refused.size(), 1u) << bad;
        // The refusal text must begin with the offending path.
        EXPECT_EQ(plan.refused[0].rfind(bad, 0), 0u);
        EXPECT_TRUE(plan.unpack.empty());
        EXPECT_FALSE(plan.registerDesktop);
    }
}

}  // namespace
}  // namespace mivo::setup
