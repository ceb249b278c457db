Creator "hand"
Version 1
