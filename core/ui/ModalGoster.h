#pragma once
// Showing a modal window of the current-accounts screens: tests set the window's `pencereGoster`
// hook so that nothing ever blocks on exec(); a window already on screen is not shown again.
#include <functional>

template <class Pencere> void fnk_ModalGoster(Pencere& pencere, const std::function<void(Pencere&)>& pencereGoster)
{
    if (pencere.isVisible())
        return;
    if (pencereGoster)
        pencereGoster(pencere);
    else
        pencere.exec();
}
