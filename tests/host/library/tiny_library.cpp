// A tiny shared object the host tests open at run time.
extern "C" int TinyAnswer_()
{
    return 42;
}

extern "C" int TinyTwice_(int value)
{
    return value * 2;
}
