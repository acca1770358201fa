// The system colours: a POSIX host has no colour scheme of its own, so the classic
// "Windows Standard" scheme stands in, fixed. Any index outside the table gives 0 (black),
// as GetSysColor does.
#include <array>

#include "platform/platform.h"

namespace orv::platform {
namespace {

constexpr std::uint32_t rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return red | green << 8 | blue << 16;
}

constexpr std::array<std::uint32_t, 31> kScheme = {
    rgb(192, 192, 192),  //  0 COLOR_SCROLLBAR               #c0c0c0
    rgb(0, 128, 128),    //  1 COLOR_BACKGROUND              #008080
    rgb(0, 0, 128),      //  2 COLOR_ACTIVECAPTION           #000080
    rgb(128, 128, 128),  //  3 COLOR_INACTIVECAPTION         #808080
    rgb(192, 192, 192),  //  4 COLOR_MENU                    #c0c0c0
    rgb(255, 255, 255),  //  5 COLOR_WINDOW                  #ffffff
    rgb(0, 0, 0),        //  6 COLOR_WINDOWFRAME             #000000
    rgb(0, 0, 0),        //  7 COLOR_MENUTEXT                #000000
    rgb(0, 0, 0),        //  8 COLOR_WINDOWTEXT              #000000
    rgb(255, 255, 255),  //  9 COLOR_CAPTIONTEXT             #ffffff
    rgb(192, 192, 192),  // 10 COLOR_ACTIVEBORDER            #c0c0c0
    rgb(192, 192, 192),  // 11 COLOR_INACTIVEBORDER          #c0c0c0
    rgb(128, 128, 128),  // 12 COLOR_APPWORKSPACE            #808080
    rgb(0, 0, 128),      // 13 COLOR_HIGHLIGHT               #000080
    rgb(255, 255, 255),  // 14 COLOR_HIGHLIGHTTEXT           #ffffff
    rgb(192, 192, 192),  // 15 COLOR_BTNFACE                 #c0c0c0
    rgb(128, 128, 128),  // 16 COLOR_BTNSHADOW               #808080
    rgb(128, 128, 128),  // 17 COLOR_GRAYTEXT                #808080
    rgb(0, 0, 0),        // 18 COLOR_BTNTEXT                 #000000
    rgb(192, 192, 192),  // 19 COLOR_INACTIVECAPTIONTEXT     #c0c0c0
    rgb(255, 255, 255),  // 20 COLOR_BTNHIGHLIGHT            #ffffff
    rgb(0, 0, 0),        // 21 COLOR_3DDKSHADOW              #000000
    rgb(192, 192, 192),  // 22 COLOR_3DLIGHT                 #c0c0c0
    rgb(0, 0, 0),        // 23 COLOR_INFOTEXT                #000000
    rgb(255, 255, 225),  // 24 COLOR_INFOBK                  #ffffe1
    rgb(0, 0, 0),        // 25 (no colour)                   #000000
    rgb(0, 0, 128),      // 26 COLOR_HOTLIGHT                #000080
    rgb(16, 132, 208),   // 27 COLOR_GRADIENTACTIVECAPTION   #1084d0
    rgb(181, 181, 181),  // 28 COLOR_GRADIENTINACTIVECAPTION #b5b5b5
    rgb(0, 0, 128),      // 29 COLOR_MENUHILIGHT             #000080
    rgb(192, 192, 192),  // 30 COLOR_MENUBAR                 #c0c0c0
};

}  // namespace

std::uint32_t sysColor(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= kScheme.size()) return 0;
  return kScheme[static_cast<std::size_t>(index)];
}

}  // namespace orv::platform
