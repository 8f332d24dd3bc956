// Program start: the scrambler, the main window, then the dialogs in their fixed order.
int main()
{
    return 0;
}
