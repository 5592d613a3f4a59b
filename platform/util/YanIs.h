#pragma once
// Work that takes seconds on large data (decoding a downloaded document, writing it to a file)
// runs on a thread of its own while the caller waits for it. When the caller is the window
// thread, its event loop keeps turning meanwhile without user input, as it does while a call to a
// server waits: windows repaint and timers fire, what the user does waits until the work is done.
// The caller gets the work's result, or the exception it threw, exactly as if it had run in place.
//
// Invariant: the work touches no widget and no object of the window thread other than what it was
// handed.
#include <functional>
#include <future>
#include <type_traits>
#include <utility>

namespace util {

// Returns when `bitti` is true; on the window thread the event loop turns (no user input) between
// looks.
void fnk_PencereyiTutmadanBekle(const std::function<bool()>& bitti);

template <class F>
std::invoke_result_t<F> fnk_YanIsteCalistir(F is)
{
    auto sonuc = std::async(std::launch::async, std::move(is));
    fnk_PencereyiTutmadanBekle(
        [&sonuc] { return sonuc.wait_for(std::chrono::milliseconds(20)) == std::future_status::ready; });
    return sonuc.get();
}

} // namespace util
