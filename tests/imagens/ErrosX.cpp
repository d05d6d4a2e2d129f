// The picture program shows dialogs too: the same X error handler as the tests.
#include "../ErrosX.cpp"
