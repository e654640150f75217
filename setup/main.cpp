// The registry set-up tool's entry.
int main()
{
    return 0;
}
