// The caption rule of the body lookup and the shortening of body paths by the base folder.
#include "model/schema_resolver.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

TEST(SchemaResolver, CaptionBeginsTheNameWithoutRegardToCase) {
    EXPECT_TRUE(CaptionMatches("/home/u/Тело.mv", "/HOME/U/тело.MV"));
    EXPECT_TRUE(CaptionMatches("/home/u/body", "/home/u/body.mv"));
    EXPECT_FALSE(CaptionMatches("/home/u/body.mv", "/home/u/body"));
    EXPECT_FALSE(CaptionMatches("/home/v/body.mv", "/home/u/body.mv"));
}

TEST(SchemaResolver, ShortensOnlyFilesDirectlyInTheBaseFolder) {
    const struct {
        const char* path;
        const char* base;
        const char* kept;
    } cases[] = {
        {"/opt/mivo/body.mv", "/opt/mivo/", "body.mv"},
        {"/opt/mivo/body.mv", "/opt/mivo", "body.mv"},
        {"/opt/mivo/sub/body.mv", "/opt/mivo/", "/opt/mivo/sub/body.mv"},
        {"/opt/MIVO/body.mv", "/opt/mivo/", "/opt/MIVO/body.mv"},  // another folder on this file system
        {"/opt/mivobody.mv", "/opt/mivo", "/opt/mivobody.mv"},
        {"/opt/mivo/", "/opt/mivo/", "/opt/mivo/"},
        {"body.mv", "", "body.mv"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortenByBaseFolder(c.path, c.base), c.kept) << c.path << " in " << c.base;
}

}  // namespace
}  // namespace mivo
