/*
 * Records window messages in one list that a mutex guards for every thread; taking the list hands
 * it over and leaves an empty one.
 */
#include <mutex>

#include "tests/platform/media/testing/MediaTestSupport.h"

namespace media_test {
namespace {

std::mutex lock;
std::vector<Post> posts;

}  // namespace

BOOL RecordPost(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::lock_guard<std::mutex> hold(lock);
  posts.push_back(Post{window, message, wParam, lParam});
  return TRUE;
}

std::vector<Post> TakePosts() {
  std::lock_guard<std::mutex> hold(lock);
  return std::exchange(posts, {});
}

}  // namespace media_test
