graph [
  directed 1
  node [ id 1 ]
  node [ id 2 ]
  edge [ source 1 target 2 weight 5 ]
  edge [ source 2 target 1 weight 7 ]
]
