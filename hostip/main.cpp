// The host-name and address tool's entry.
int main()
{
    return 0;
}
