/*
 * Checks two things callers of Services rely on: eight threads asking for the same service at once
 * get one object, and current() names the newest live Services and goes back to the earlier one
 * when that is destroyed.
 */
#include "foundation/Services.h"
#include "rendering/assets/DrawnPictureCache.h"
#include "rendering/assets/VectorPixmapCache.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace sm::test {
namespace {

TEST(ServicesTest, AServiceIsMadeOnceWhicheverThreadAsksFirst)
{
    Services services;
    std::vector<VectorPixmapCache*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&services, &seen, i] { seen[i] = &services.vectorPixmaps(); });
    // Joining first makes the threads' writes to their own slots visible here; comparing the
    // pointers earlier would be a data race.
    for (std::thread& thread : threads)
        thread.join();
    for (VectorPixmapCache* cache : seen)
        EXPECT_EQ(cache, seen.front());
    EXPECT_EQ(&services.vectorPixmaps(), seen.front());
}

TEST(ServicesTest, TheNewestObjectIsCurrentUntilItGoes)
{
    Services& program = Services::current();
    DrawnPictureCache& programCache = program.drawnPictures();
    {
        Services inner;
        EXPECT_EQ(&Services::current(), &inner);
        EXPECT_NE(&Services::current().drawnPictures(), &programCache);
    }
    EXPECT_EQ(&Services::current(), &program);
    EXPECT_EQ(&Services::current().drawnPictures(), &programCache);
}

} // namespace
} // namespace sm::test
