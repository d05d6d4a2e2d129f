// The picture program photographs windows with their child windows too.
#include "../JanelasX.cpp"
